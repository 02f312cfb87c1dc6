#pragma once
// Makes its object quiver: each enabled local axis swings out by `shakeAmount`, back through its
// rest position to -`shakeAmount` and home again, `repeatTimes` times. The axes start a share of
// `shakeInterval` apart so that they move out of phase, which reads as a shiver rather than a
// diagonal wobble. Every shake ends where the object rested.

#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"
#include "tween/TweenID.h"

namespace sw::lib {

class Vibrator : public platform::Behaviour {
  public:
    float shakeAmount = 0.2f;     // local units each axis swings out by
    float shakeInterval = 0.06f;  // seconds of one pass
    int repeatTimes = 4;          // passes of each axis tween in all
    bool ignoreTimescale = true;
    bool _x = false;
    bool _y = false;
    bool _z = false;

    tween::TweenID shakeTweenX;
    tween::TweenID shakeTweenY;
    tween::TweenID shakeTweenZ;
    int idx = 0;        // the next axis to start within one shake
    int axisCount = 0;  // enabled axes, counted at each shake

    // Ends any running shake, then starts a new one from the rest position.
    void Shake();
    // Running axis tweens jump to their end (the rest position); no completion callbacks run.
    void Cancel();

    static void Reflect(platform::TypeBuilder<Vibrator>& t) {
        t.Field("shakeAmount", &Vibrator::shakeAmount)
            .Field("shakeInterval", &Vibrator::shakeInterval)
            .Field("repeatTimes", &Vibrator::repeatTimes)
            .Field("ignoreTimescale", &Vibrator::ignoreTimescale)
            .Field("_x", &Vibrator::_x)
            .Field("_y", &Vibrator::_y)
            .Field("_z", &Vibrator::_z);
    }

  private:
    void StartAxis(platform::TweenDescriptor& axisTween, tween::TweenID& handle);
};

}  // namespace sw::lib
