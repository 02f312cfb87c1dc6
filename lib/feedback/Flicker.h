#pragma once
// A short attention signal: switches its target between an "on" and an "off" state `times` times,
// `duration` seconds per state, starting on and ending off. Subclasses say what the states are
// (StoreState captures the off state, UpdateState applies the state `stateOn` names).
//
// With the defaults the target is on at 0 s, off at 0.1 s, on at 0.2 s, and off, done and
// `callback` called at 0.3 s. The flips can run on unscaled time; the end timer always runs on
// scaled time, so with the world paused the target keeps flashing but the flicker does not end.

#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"
#include "tween/TweenID.h"

namespace sw::lib {

class Flicker : public platform::Behaviour {
  public:
    float duration = 0.1f;
    int times = 2;
    bool resetWhenStart = false;
    bool ignoreTimeScale = false;
    std::function<void()> callback;
    bool stateOn = false;
    tween::TweenID flickerTween;
    tween::TweenID delayTween;

    [[nodiscard]] int flickerTimes() const { return times * 2 - 1; }

    // Starts a flicker; while one runs it is ignored, unless `resetWhenStart` restarts it.
    void Blink();
    // Stops at once in the off state and calls `callback`, running or not.
    void Reset();

    virtual void StoreState() {}
    virtual void UpdateState() {}

    static void Reflect(platform::TypeBuilder<Flicker>& t) {
        t.Field("duration", &Flicker::duration)
            .Field("times", &Flicker::times)
            .Field("resetWhenStart", &Flicker::resetWhenStart)
            .Field("ignoreTimeScale", &Flicker::ignoreTimeScale);
    }

  protected:
    void Start() override { StoreState(); }

  private:
    void Flip();
};

}  // namespace sw::lib
