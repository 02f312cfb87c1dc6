/*
 * Runs one repeating local-position tween for each enabled axis and keeps its handle so that
 * Cancel can end it. Shake counts the axes before starting any, because StartAxis divides by that
 * count.
 */
#include "lib/feedback/Vibrator.h"

#include "platform/core/Transform.h"
#include "platform/tween_engine/TweenEase.h"
#include "tween/TweenExt.h"

namespace sw::lib {

using tween::TweenExt;

void Vibrator::Shake() {
    // A shake always starts from rest, so the offsets of a new one never add to an old one's.
    Cancel();
    idx = 0;
    axisCount = int{_x} + int{_y} + int{_z};

    platform::Transform& t = GetTransform();
    if (_x) StartAxis(TweenExt::TweenLocalPosByX(t, shakeAmount, shakeInterval), shakeTweenX);
    if (_y) StartAxis(TweenExt::TweenLocalPosByY(t, shakeAmount, shakeInterval), shakeTweenY);
    if (_z) StartAxis(TweenExt::TweenLocalPosByZ(t, shakeAmount, shakeInterval), shakeTweenZ);
}

void Vibrator::Cancel() {
    shakeTweenX.SkipToEnd();
    shakeTweenY.SkipToEnd();
    shakeTweenZ.SkipToEnd();
}

void Vibrator::StartAxis(platform::TweenDescriptor& axisTween, tween::TweenID& handle) {
    // The delay staggers the axes: with three enabled and an interval of 0.06 s they start at 0,
    // 0.02 and 0.04 s. axisCount is at least 1 whenever an axis is started.
    TweenExt::setTweenId(axisTween, handle)
        .SetIgnoreTimeScale(ignoreTimescale)
        .SetRepeat(repeatTimes)
        .SetEase(platform::TweenEase::Shake)
        .SetDelay(shakeInterval * static_cast<float>(idx) / static_cast<float>(axisCount));
    ++idx;
}

}  // namespace sw::lib
