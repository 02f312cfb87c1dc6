#include "platform/spline/SplinePositioner.h"

#include "platform/core/Transform.h"

namespace sw::platform {

void SplinePositioner::RebuildImmediate() {
    const Spline* path = spline.Get();
    if (!path) return;
    const SplineSample sample = path->Evaluate(percent);
    GetTransform().SetPositionAndRotation(sample.position, sample.rotation);
}

}  // namespace sw::platform
