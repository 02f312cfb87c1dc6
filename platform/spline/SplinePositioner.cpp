#include "platform/spline/SplinePositioner.h"

#include "platform/core/Transform.h"

namespace sw::platform {

SplinePositioner::Placement SplinePositioner::PlacementNow(const Spline& path) const {
    return {spline.Id(), percent, path.CurveRevision(), GetTransform().MatrixStamp()};
}

void SplinePositioner::RebuildImmediate() {
    const Spline* path = spline.Get();
    if (!path) return;
    const SplineSample sample = path->Evaluate(percent);
    GetTransform().SetPositionAndRotation(sample.position, sample.rotation);
    placed_ = PlacementNow(*path);
}

void SplinePositioner::LateUpdate() {
    const Spline* path = spline.Get();
    if (!path) return;
    if (placed_.spline.generation != 0 && PlacementNow(*path) == placed_) return;
    RebuildImmediate();
}

}  // namespace sw::platform
