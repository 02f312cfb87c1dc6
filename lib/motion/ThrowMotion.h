#pragma once
// Throws its own object along a ballistic arc onto a point `offset` away from where it stands:
// the peak, `height` above the start, comes after `timeToHeight` seconds, and the object lands on
// the offset point when the fall from the peak reaches the landing height. Horizontally it moves
// at constant speed (with the linear ease); `tweenType` warps the time of both parts alike.
//
// The landing point must not be above the peak (`offset.y` <= `height`): such a throw has no fall
// and Play refuses it with an error.

#include "lib/motion/TweenEaseNames.h"
#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween_engine/TweenEase.h"
#include "tween/TweenID.h"

namespace sw::lib {

class ThrowMotion : public platform::Behaviour {
  public:
    platform::Vec3 offset{0, 0, 0};  // landing point from the start, world units
    platform::TweenEase tweenType = platform::TweenEase::Linear;
    float timeToHeight = 0.3f;  // seconds to the peak
    float height = 3;           // peak above the start, world units
    tween::TweenID mainTween;

    // The arc of one throw, fixed when it starts.
    struct Arc {
        platform::Vec3 start{0, 0, 0};
        platform::Vec3 end{0, 0, 0};
        float upSpeed = 0;       // initial vertical speed
        float acceleration = 0;  // vertical, negative
        float duration = 0;      // seconds from the throw to the landing
        // Where the object is at the time parameter t (0 at the throw, 1 at the landing).
        [[nodiscard]] platform::Vec3 At(float t) const;
    };
    // The arc from `start` with this component's settings; false when the landing is above the peak
    // or the time to the peak is not positive.
    [[nodiscard]] bool ComputeArc(const platform::Vec3& start, Arc& arc) const;

    // Throws from where the object is now; a throw in progress is replaced.
    void Play();
    // Stops the throw; the object stays where it is.
    void Cancel();

    static void Reflect(platform::TypeBuilder<ThrowMotion>& t) {
        t.Field("offset", &ThrowMotion::offset)
            .Field("tweenType", &ThrowMotion::tweenType)
            .Field("timeToHeight", &ThrowMotion::timeToHeight)
            .Field("height", &ThrowMotion::height);
    }
};

}  // namespace sw::lib
