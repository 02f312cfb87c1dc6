#pragma once
// The carried stack's answer to a change: it squashes when an item is picked up and stretches when
// one leaves as a payment, springing back to its own scale with the volume kept (ScaleUtil). Only
// the look changes; a pulse already running is left to finish, so a quick run of items gives one
// steady wobble instead of a stack stuck mid-squash.
//
// The pulse steps itself each frame instead of running a tween: the tweening engine updates its
// tweens in slot order, so an extra tween would reorder the game's own timers that fall due in the
// same frame and change how a run plays out.

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace sw::game {

class PlayerResourceStack;

// The stacked axis (y) jumps to this share of its rest value.
inline constexpr float PICKUP_SQUASH = 0.85f;
inline constexpr float PAYMENT_STRETCH = 1.12f;

class StackPulse : public platform::Behaviour {
  public:
    static constexpr float PULSE_TIME = 0.35f;

    // Starts a pulse on the stack's object unless one runs.
    static void Play(PlayerResourceStack& stack, float stretchY);

    [[nodiscard]] bool IsPulsing() const { return running_; }

    void LateUpdate() override;

  private:
    void Show();

    platform::Vec3 restScale_{1, 1, 1};
    float stretchY_ = 1;
    float elapsed_ = 0;
    bool running_ = false;
};

inline void PulseStack(PlayerResourceStack& stack, float stretchY) {
    StackPulse::Play(stack, stretchY);
}

}  // namespace sw::game
