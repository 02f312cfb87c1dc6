#pragma once
// A ring on the ground under the spot the tutorial's arrow points at: it closes in onto the zone
// while fading in, again every CYCLE_SECONDS, and is gone while the arrow points nowhere. Only the
// look changes, so it steps on drawn frames alone (DrawUpdate).
//
// The ring steps itself each frame instead of running tweens (see FacilityFlash): extra tweens
// would reorder the game's own timers that fall due in the same frame.

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/shapes/Disc.h"

namespace sw::game {

class PointingArrow;

class FocusRing : public platform::Behaviour {
  public:
    static constexpr float CLOSE_SECONDS = 0.5f;
    static constexpr float CYCLE_SECONDS = 2.0f;
    static constexpr float FROM_RADIUS = 3.5f;
    static constexpr float TO_RADIUS = 1.7f;
    static constexpr float THICKNESS = 0.22f;
    static constexpr float ALPHA = 0.85f;
    static constexpr float LIFT = 0.06f;  // above the ground, under the zone's own markings

    platform::Ref<PointingArrow> arrow;

    // A ring of its own (an object at the scene's root) for the arrow.
    static FocusRing& Create(PointingArrow& arrow);

    void DrawUpdate() override;

  private:
    platform::Ref<platform::Transform> shownFor_;
    float elapsed_ = 0;
};

}  // namespace sw::game
