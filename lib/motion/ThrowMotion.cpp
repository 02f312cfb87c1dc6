#include "lib/motion/ThrowMotion.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "tween/TweenExt.h"

namespace sw::lib {

using platform::Vec3;
using tween::TweenExt;

Vec3 ThrowMotion::Arc::At(float t) const {
    const float along = std::clamp(t, 0.0f, 1.0f);
    // The vertical part is not clamped: an overshooting ease carries the object past the ground
    // line and back, as a real throw would look.
    const float time = duration * t;
    return {start.x + (end.x - start.x) * along, start.y + upSpeed * time + acceleration * time * time / 2,
            start.z + (end.z - start.z) * along};
}

bool ThrowMotion::ComputeArc(const Vec3& start, Arc& arc) const {
    if (!(timeToHeight > 0) || height < offset.y) return false;
    arc.start = start;
    arc.end = start + offset;
    arc.upSpeed = 2 * height / timeToHeight;
    arc.acceleration = -arc.upSpeed / timeToHeight;
    // Rise time, then the fall from the peak down to the landing height.
    arc.duration = timeToHeight + std::sqrt(2 * (height - offset.y) / (arc.upSpeed / timeToHeight));
    return true;
}

void ThrowMotion::Play() {
    Arc arc;
    if (!ComputeArc(GetTransform().Position(), arc)) {
        platform::LogError(
            "ThrowMotion on '{}': the landing point is above the peak or the time to it is not "
            "positive; nothing is thrown",
            GetSceneObject().GetName());
        return;
    }
    const platform::Ref<platform::Transform> moved(GetTransform());
    TweenExt::setTweenId(TweenExt::Tween(*this, 0.0f, 1.0f)
                             .SetDuration(arc.duration)
                             .SetEase(tweenType)
                             .SetOnUpdate([moved, arc](float t) {
                                 if (platform::Transform* transform = moved.Get())
                                     transform->SetPosition(arc.At(t));
                             }),
                         mainTween);
}

void ThrowMotion::Cancel() {
    mainTween.Cancel();
}

}  // namespace sw::lib
