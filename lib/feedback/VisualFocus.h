#pragma once
// A ring that closes in from a wide radius onto its spot while it thickens and fades in, to draw
// the eye there. It drives the disc on its own object; all three tweens share `easeType` and `time`.

#include "lib/feedback/SceneEffectBehavior.h"
#include "lib/motion/TweenEaseNames.h"
#include "platform/shapes/Disc.h"
#include "platform/tween_engine/TweenEase.h"
#include "tween/TweenID.h"

namespace sw::lib {

class VisualFocus : public SceneEffectBehavior {
  public:
    platform::Vec2 radiusRange{5, 0};
    platform::Vec2 thickRange{0, 1};
    platform::Vec2 alphaRange{0, 1};
    platform::TweenEase easeType = platform::TweenEase::OutSine;
    float time = 0.5f;
    tween::TweenID colorTween;
    tween::TweenID radiusTween;
    tween::TweenID thickTween;

    void Play() override;
    // Jumps every tween to its end.
    void Hide() override;
    void ShowPreview() override;

    static void Reflect(platform::TypeBuilder<VisualFocus>& t) {
        t.Base<SceneEffectBehavior>()
            .Field("radiusRange", &VisualFocus::radiusRange)
            .Field("thickRange", &VisualFocus::thickRange)
            .Field("alphaRange", &VisualFocus::alphaRange)
            .Field("easeType", &VisualFocus::easeType)
            .Field("time", &VisualFocus::time);
    }
};

}  // namespace sw::lib
