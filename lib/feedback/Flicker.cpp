/*
 * Runs a flicker on two tweens: one flips the state, the other calls the callback when the periods
 * are over. Blink starts both and Reset cancels both.
 */
#include "lib/feedback/Flicker.h"

#include "tween/TweenExt.h"

namespace sw::lib {

using tween::TweenExt;

void Flicker::Blink() {
    // Reset has to come before StoreState: it puts the off state back, so that a restart in
    // mid-flicker does not capture the on state as the off one. It also calls the callback before
    // the new flicker starts.
    if (resetWhenStart)
        Reset();
    else if (flickerTween.isTweening())
        return;
    StoreState();
    // The flip at the start turns the target on; each of the `flickerTimes` periods flips again.
    TweenExt::setTweenId(TweenExt::Every(*this, duration, [this] { Flip(); })
                             .SetIgnoreTimeScale(ignoreTimeScale)
                             .SetRepeat(flickerTimes())
                             .SetOnCompleteOnStart(true),
                         flickerTween);
    TweenExt::setTweenId(TweenExt::After(*this, duration * static_cast<float>(flickerTimes()),
                                         [this] {
                                             if (callback) callback();
                                         }),
                         delayTween);
}

void Flicker::Reset() {
    flickerTween.Cancel();
    delayTween.Cancel();
    stateOn = false;
    UpdateState();
    if (callback) callback();
}

void Flicker::Flip() {
    stateOn = !stateOn;
    UpdateState();
}

}  // namespace sw::lib
