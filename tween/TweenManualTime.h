#pragma once
// The stop-motion clock: feeds the engine's manual time step in jumps of `deltaTime` every
// `deltaTime` real seconds, each consumed by exactly one engine update, so that manual-time
// tweens move in a fixed rhythm whatever the frame rate and the time scale. One lives at most; it
// makes itself on first use and survives scene loads.

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace sw::tween {

class TweenManualTime : public platform::Behaviour {
  public:
    static inline float deltaTime = 0.1f;
    static inline platform::Ref<TweenManualTime> instance;

    // Makes the clock in the running world unless one lives.
    static void LazyInit();
    [[nodiscard]] static bool alreadyHaveInstance() { return instance.IsAlive(); }

  protected:
    void Awake() override;
    void Start() override;

  private:
    platform::Routine UpdateTime();
};

}  // namespace sw::tween
