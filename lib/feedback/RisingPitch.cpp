#include "lib/feedback/RisingPitch.h"

#include "lib/util/GameUtil.h"
#include "tween/TweenExt.h"

namespace sw::lib {

using tween::TweenExt;

void RisingPitch::Start() {
    pitch = pitchRange.x;
}

float RisingPitch::newPitch() {
    const float current = pitch;
    // The timer lives on the scene object, which may outlive this component.
    auto fallBack = [self = platform::Ref<RisingPitch>(*this)] {
        if (RisingPitch* rising = self.Get()) rising->pitch = rising->pitchRange.x;
    };
    TweenExt::setTweenId(TweenExt::After(*this, resetDelay, fallBack), pitchRecoverTween)
        .SetIgnoreTimeScale(true);
    pitch = GameUtil::Clamp(pitchRange, pitch + increasement);
    return current;
}

}  // namespace sw::lib
