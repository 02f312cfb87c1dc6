#pragma once
// Keeps its object at a percent along a spline: position and rotation from Spline::Evaluate, set
// in LateUpdate (after tweens have moved the percent) while enabled, or at once on
// RebuildImmediate. Without a live spline it leaves the object where it is.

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

    void LateUpdate() override { RebuildImmediate(); }

    static void Reflect(TypeBuilder<SplinePositioner>& t) {
        t.Field("spline", &SplinePositioner::spline).Field("percent", &SplinePositioner::percent);
    }
};

}  // namespace sw::platform
