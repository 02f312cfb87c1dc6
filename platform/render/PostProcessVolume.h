#pragma once
// A post-processing volume: its screen effects (colour grading, bloom, vignette; the renderer's)
// apply with `Weight()` (0 = none, 1 = full) to cameras inside its colliders, or to every camera
// when it is global. Where volumes overlap, the higher priority is blended last, so it wins.

#include "platform/core/Component.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::platform {

class PostProcessVolume : public Component {
  public:
    float priority = 0;
    bool isGlobal = true;

    [[nodiscard]] float Weight() const { return weight_; }
    // Clamped to 0..1 (NaN counts as 0), so eases that overshoot never push it past full.
    void SetWeight(float weight);

    static void Reflect(TypeBuilder<PostProcessVolume>& t) {
        t.Field("weight", &PostProcessVolume::weight_)
            .Field("priority", &PostProcessVolume::priority)
            .Field("isGlobal", &PostProcessVolume::isGlobal);
    }

  protected:
    // A scene's value is clamped like a written one.
    void Awake() override { SetWeight(weight_); }

  private:
    float weight_ = 1;
};

}  // namespace sw::platform
