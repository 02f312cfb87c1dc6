#pragma once
// The tutorial's floating arrow. Its model (`visual`, a child) spins about its local up axis, one
// turn every SPIN_SECONDS, for ever; the arrow itself glides to the spot it is told to point at.
//
// Pointing at the spot already pointed at does nothing, so a caller may point every frame without
// restarting the glide. A new spot replaces a glide still running; the glide's end is read when it
// starts, so a spot that moves later is not followed. Disable hides the arrow and forgets its
// spot: pointing at that spot again shows the arrow and glides anew. PlaceAt is pointing without
// the glide, for a level that loads in the middle of the tutorial.
//
// An edge arrow, when the scene gives one, is told every spot pointed at (and that there is none
// after Disable), so that a spot out of view is shown at the screen's edge.

#include "lib/feedback/EdgeArrow.h"
#include "platform/core/Behaviour.h"
#include "platform/core/LogOnce.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/scene/TypeRegistry.h"
#include "tween/TweenID.h"

namespace sw::game {

class PointingArrow : public platform::Behaviour {
  public:
    static constexpr float SPIN_SECONDS = 2.0f;
    static constexpr float MOVE_SECONDS = 1.0f;

    platform::Ref<platform::Transform> visual;
    // Optional.
    platform::Ref<lib::EdgeArrow> edgeArrow;
    // The spot pointed at; empty while none is.
    platform::Ref<platform::Transform> target;
    // The glide to the target, and the model's spin.
    tween::TweenID pointingTween;
    tween::TweenID localAnimTween;

    // Starts the endless spin of `visual` (replacing one already running).
    void SpinAnimation();
    // Shows the arrow and glides it to `newTarget`'s world position, unless it already points
    // there.
    void Pointing(platform::Transform& newTarget);
    // Shows the arrow at `newTarget`'s world position at once and points there (a glide still
    // running is dropped).
    void PlaceAt(platform::Transform& newTarget);
    // Hides the arrow and clears its target.
    void Disable();

    void Start() override;

    static void Reflect(platform::TypeBuilder<PointingArrow>& t) {
        t.Field("visual", &PointingArrow::visual).Field("edgeArrow", &PointingArrow::edgeArrow);
    }

  private:
    void SetTarget(platform::Transform* newTarget);

    platform::LogOnce noVisual_;
};

}  // namespace sw::game
