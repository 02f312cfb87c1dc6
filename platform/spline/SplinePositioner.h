#pragma once
// Keeps its object at a percent along a spline: position and rotation from Spline::Evaluate, set
// in LateUpdate (after tweens have moved the percent) while enabled, or at once on
// RebuildImmediate. Without a live spline it leaves the object where it is.
//
// LateUpdate places the object again only when something it depends on changed since it last did:
// the spline, the percent, the curve, or the object's own pose (moved by anything else, or by a
// parent). Placing it again from the same values would set the very same pose.

#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/spline/Spline.h"

namespace sw::platform {

class SplinePositioner : public Behaviour {
  public:
    Ref<Spline> spline;
    // Where on the spline, 0..1 by length (clamped when used).
    double percent = 0;

    void SetSpline(Spline* target) { spline = Ref<Spline>(target); }
    void SetPercent(double value) { percent = value; }
    // Places the object now, enabled or not (for a caller that has just moved the percent and
    // must not wait for the end of the frame).
    void RebuildImmediate();

    void LateUpdate() override;

    static void Reflect(TypeBuilder<SplinePositioner>& t) {
        t.Field("spline", &SplinePositioner::spline).Field("percent", &SplinePositioner::percent);
    }

  private:
    // What the object was last placed from, and the local pose that gave it (a pose set by anyone
    // else, or a parent that moved, shows as a change).
    struct Placement {
        ObjectId spline;  // generation 0 until the first placement
        double percent = 0;
        std::uint64_t curveRevision = 0;
        std::uint64_t parentStamp = 0;
        Vec3 localPosition{0, 0, 0};
        Quat localRotation{1, 0, 0, 0};
    };
    [[nodiscard]] bool StillPlaced(const Spline& path) const;

    Placement placed_;
};

}  // namespace sw::platform
