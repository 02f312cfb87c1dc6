#pragma once
// A relative move a scene sets up: Play (also before the first frame) moves the object by
// `offset` from wherever it is, in world or local coordinates, optionally bobbing there and back
// `loopPingPong` times (0 or less: for ever). Playing again first ends the running move (a
// one-shot jumps to its target, a bob back to its start), so one-shot plays add up.

#include <cstdint>

#include "lib/motion/TweenEaseNames.h"
#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween_engine/TweenEase.h"
#include "tween/TweenID.h"

namespace sw::lib {

class TweenPosition : public platform::Behaviour {
  public:
    platform::Vec3 offset{0, 1, 0};
    float time = 1;
    bool local = false;
    platform::TweenEase tweenType = platform::TweenEase::Linear;
    bool loop = false;
    std::int32_t loopPingPong = 0;
    tween::TweenID moveTween;

    void Play();
    // The running move jumps to its end (a bob to its start) and stops.
    void Reset();
    // Stops where it is.
    void Cancel();
    // A running bob finishes the round trip it is in, then stops at its start.
    void CancelLoop();

    void Start() override { Play(); }

    static void Reflect(platform::TypeBuilder<TweenPosition>& t) {
        t.Field("offset", &TweenPosition::offset)
            .Field("time", &TweenPosition::time)
            .Field("local", &TweenPosition::local)
            .Field("tweenType", &TweenPosition::tweenType)
            .Field("loop", &TweenPosition::loop)
            .Field("loopPingPong", &TweenPosition::loopPingPong);
    }
};

}  // namespace sw::lib
