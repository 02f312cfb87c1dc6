#pragma once
// A cooldown: ResetCD() puts it in cooldown for `duration` seconds; a second ResetCD() while it
// runs starts the full span again from that moment.
//
//   if (coolDown.inCD) return;   // still cooling down
//   Fire();
//   coolDown.ResetCD();

#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"
#include "tween/TweenID.h"

namespace sw::lib {

class CoolDown : public platform::Behaviour {
  public:
    float duration = 1;  // seconds
    bool inCD = false;
    bool unscaleTime = true;  // counts real seconds, so a paused or slowed game still cools down
    tween::TweenID cdTween;

    // In cooldown from now until `duration` has passed.
    void ResetCD();
    // Out of cooldown at once.
    void Cancel();

    static void Reflect(platform::TypeBuilder<CoolDown>& t) {
        t.Field("duration", &CoolDown::duration)
            .Field("inCD", &CoolDown::inCD)
            .Field("unscaleTime", &CoolDown::unscaleTime);
    }
};

}  // namespace sw::lib
