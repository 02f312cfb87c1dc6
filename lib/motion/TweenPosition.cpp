/*
 * Starts a relative move and keeps its handle in moveTween, through which the other methods end,
 * stop or shorten it.
 */
#include "lib/motion/TweenPosition.h"

#include "platform/core/Transform.h"
#include "tween/TweenExt.h"

namespace sw::lib {

using tween::TweenExt;

void TweenPosition::Play() {
    moveTween.SkipToEnd();
    platform::Transform& t = GetTransform();
    platform::TweenDescriptor& move =
        local ? TweenExt::TweenLocalPosBy(t, offset, time) : TweenExt::TweenPosBy(t, offset, time);
    TweenExt::setTweenId(move, moveTween).SetEase(tweenType).SetDuration(time);
    // A loopPingPong of 3 is passed on as 3, while 0 or -5 becomes -1, the endless count.
    if (loop) move.SetLoopPingPong(loopPingPong > 0 ? loopPingPong : -1);
}

void TweenPosition::Reset() {
    moveTween.SkipToEnd();
}

void TweenPosition::Cancel() {
    moveTween.Cancel();
}

void TweenPosition::CancelLoop() {
    if (platform::TweenDescriptor* move = moveTween.tween()) move->SetLoopPingPong(1);
}

}  // namespace sw::lib
