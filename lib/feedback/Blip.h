#pragma once
// A ring that pops open to `radius` over `showDuration`, holds for `stayDuration`, then widens by
// its thickness while thinning away over `exitDuration`. It drives the disc on its own object.
// With the defaults: fully open at 0.1 s, closing from 0.3 s, gone at 0.6 s (outer radius 1.5).

#include "lib/feedback/SceneEffectBehavior.h"
#include "platform/shapes/Disc.h"
#include "tween/TweenID.h"

namespace sw::lib {

class Blip : public SceneEffectBehavior {
  public:
    float showDuration = 0.1f;
    float stayDuration = 0.2f;
    float exitDuration = 0.3f;
    float radius = 1;
    float thick = 0.5f;
    tween::TweenID radiusTween;
    tween::TweenID thickTween;

    void Play() override;
    void Play(const platform::Vec3& playPos);
    // Clears the ring and stops its tweens; a pending close still runs at its time.
    void Hide() override;
    void Disapear();
    void ShowPreview() override;

    static void Reflect(platform::TypeBuilder<Blip>& t) {
        t.Base<SceneEffectBehavior>()
            .Field("showDuration", &Blip::showDuration)
            .Field("stayDuration", &Blip::stayDuration)
            .Field("exitDuration", &Blip::exitDuration)
            .Field("radius", &Blip::radius)
            .Field("thick", &Blip::thick);
    }

  private:
    [[nodiscard]] platform::Disc* Shape() const;
};

}  // namespace sw::lib
