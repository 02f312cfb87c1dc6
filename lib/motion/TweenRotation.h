#pragma once
// A spin a scene sets up: Play (also before the first frame) turns the object `amount` full turns
// about its local `axis` over `time`, once, repeating (`loop` times, -1 for ever) or there and
// back. Playing again first ends the running spin.

#include <cstdint>

#include "lib/motion/TweenEaseNames.h"
#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween_engine/TweenEase.h"
#include "tween/TweenID.h"

namespace sw::lib {

class TweenRotation : public platform::Behaviour {
  public:
    enum class LoopType : std::int32_t { NONE = 0, Repeat = 1, PingPong = 2 };

    // Made a unit vector by Play; a zero axis turns nothing.
    platform::Vec3 axis{0, 1, 0};
    float amount = 1;  // turns
    float time = 1;
    platform::TweenEase easeType = platform::TweenEase::Linear;
    LoopType loopType = LoopType::NONE;
    std::int32_t loop = -1;
    tween::TweenID spinTween;

    void Play();

    void Start() override { Play(); }

    static void Reflect(platform::TypeBuilder<TweenRotation>& t) {
        t.Field("axis", &TweenRotation::axis)
            .Field("amount", &TweenRotation::amount)
            .Field("time", &TweenRotation::time)
            .Field("easeType", &TweenRotation::easeType)
            .Field("loopType", &TweenRotation::loopType)
            .Field("loop", &TweenRotation::loop);
    }
};

}  // namespace sw::lib

template <>
struct sw::platform::EnumNames<sw::lib::TweenRotation::LoopType> {
    using E = sw::lib::TweenRotation::LoopType;
    static constexpr std::pair<E, std::string_view> values[] = {
        {E::NONE, "NONE"}, {E::Repeat, "Repeat"}, {E::PingPong, "PingPong"}};
};
