#include "lib/util/CoolDown.h"

#include <utility>

#include "tween/TweenExt.h"

namespace sw::lib {

using tween::TweenExt;

void CoolDown::ResetCD() {
    inCD = true;
    // Storing the timer in the handle stops the one still running. The timer ends with the object;
    // the Ref covers this component going on its own.
    auto end = [self = platform::Ref<CoolDown>(*this)] {
        if (CoolDown* coolDown = self.Get()) coolDown->Cancel();
    };
    TweenExt::setTweenId(TweenExt::After(*this, duration, std::move(end)).SetIgnoreTimeScale(unscaleTime),
                         cdTween);
}

void CoolDown::Cancel() {
    cdTween.Cancel();
    inCD = false;
}

}  // namespace sw::lib
