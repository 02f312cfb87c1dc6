#pragma once
// Hands out a pitch that climbs by `increasement` with each request, up to the top of
// `pitchRange`, and drops back to the bottom once `resetDelay` unscaled seconds pass without a
// request: a quick run of one sound rises like a scale, and the next run starts low again. The
// fall-back runs on unscaled time so that it still happens while the game is paused.

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/scene/TypeRegistry.h"
#include "tween/TweenID.h"

namespace sw::lib {

class RisingPitch : public platform::Behaviour {
  public:
    platform::Vec2 pitchRange{1, 2};  // lowest, highest
    float increasement = 0.1f;
    float resetDelay = 1;  // unscaled seconds
    float pitch = 1;       // what the next request hands out
    tween::TweenID pitchRecoverTween;

    // The current pitch; the pitch then rises for the next request and the fall-back restarts.
    [[nodiscard]] float newPitch();

    static void Reflect(platform::TypeBuilder<RisingPitch>& t) {
        t.Field("pitchRange", &RisingPitch::pitchRange)
            .Field("increasement", &RisingPitch::increasement)
            .Field("resetDelay", &RisingPitch::resetDelay);
    }

  protected:
    void Start() override;
};

}  // namespace sw::lib
