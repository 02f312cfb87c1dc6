/*
 * Ends the old spin, then starts one whose duration and ease replace those GameUtil::Spin sets.
 */
#include "lib/motion/TweenRotation.h"

#include "lib/util/GameUtil.h"
#include "tween/TweenExt.h"

namespace sw::lib {

void TweenRotation::Play() {
    // A zero axis is left alone, since normalizing it would divide by zero.
    if (glm::dot(axis, axis) > 0) axis = glm::normalize(axis);
    spinTween.SkipToEnd();
    platform::TweenDescriptor& spin = GameUtil::Spin(GetTransform(), axis, amount).SetDuration(time);
    tween::TweenExt::setTweenId(spin, spinTween).SetEase(easeType);
    if (loopType == LoopType::PingPong) {
        spin.SetLoopPingPong(loop);
    } else if (loopType == LoopType::Repeat) {
        spin.SetRepeat(loop);
    }
}

}  // namespace sw::lib
