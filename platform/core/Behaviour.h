#pragma once
// A Behaviour is a component with an enabled flag and the per-frame hooks. The world calls Start
// once before the behaviour's first Update, then Update, FixedUpdate and LateUpdate each frame
// while it is enabled and its object active. Only the hooks a type overrides cost anything.
//
// DrawUpdate is LateUpdate for work whose only effect is the picture (a fade, a place on the
// screen, the camera's framing): it runs in LateUpdate's turn, in the same order, but only while
// the world's frames are drawn (World::FramesDrawn), so that a headless run nobody watches skips
// it. Nothing the game decides may depend on what it does.

#include <type_traits>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace sw::platform {

class Collider;

class Behaviour : public Component {
  public:
    [[nodiscard]] bool IsEnabledSelf() const override { return enabled_; }
    [[nodiscard]] bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    // Starts a routine owned by this behaviour: it runs at once up to its first wait, then resumes
    // each frame as its waits allow, and stops when this behaviour is disabled or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Per-frame hooks.
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void DrawUpdate() {}

    // Trigger zones (sent by the physics service to both objects' behaviours).
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    // Application events.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    enum Hook : std::uint8_t {
        HOOK_UPDATE = 1,
        HOOK_FIXED_UPDATE = 2,
        HOOK_LATE_UPDATE = 4,
        HOOK_DRAW_UPDATE = 8
    };

    // Which of the per-frame hooks T overrides, found at compile time.
    template <typename T>
    static constexpr std::uint8_t HooksOf() {
        if constexpr (!std::is_base_of_v<Behaviour, T>) {
            return 0;
        } else {
            std::uint8_t hooks = 0;
            if (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) hooks |= HOOK_UPDATE;
            if (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>) hooks |= HOOK_FIXED_UPDATE;
            if (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) hooks |= HOOK_LATE_UPDATE;
            if (!std::is_same_v<decltype(&T::DrawUpdate), void (Behaviour::*)()>) hooks |= HOOK_DRAW_UPDATE;
            return hooks;
        }
    }

  private:
    friend class World;
    bool enabled_ = true;
    bool started_ = false;
    // Where this behaviour sits in the world's start and update lists (-1: not listed).
    int listSlot_[4] = {-1, -1, -1, -1};
};

}  // namespace sw::platform
