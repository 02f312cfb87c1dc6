/*
 * Remembers what the last placement was made from, so that LateUpdate can compare those inputs
 * with the current ones and skip evaluating the spline when they all match.
 */
#include "platform/spline/SplinePositioner.h"

#include "platform/core/Transform.h"

namespace sw::platform {
namespace {

std::uint64_t ParentStamp(const Transform& transform) {
    const Transform* parent = transform.Parent();
    return parent ? parent->MatrixStamp() : 0;
}

}  // namespace

void SplinePositioner::RebuildImmediate() {
    const Spline* path = spline.Get();
    if (!path) return;
    // Read before Evaluate, which builds the curve anew if it must.
    const std::uint64_t curveRevision = path->CurveRevision();
    const SplineSample sample = path->Evaluate(percent);
    Transform& transform = GetTransform();
    transform.SetPositionAndRotation(sample.position, sample.rotation);
    // Recorded after the pose is set, and read back from the transform: the sample is used as a
    // world pose, while StillPlaced compares local values for exact equality. The percent is
    // stored as given, unclamped, so 1.5 still matches 1.5 on the next frame.
    placed_ = {spline.Id(), percent, curveRevision, ParentStamp(transform), transform.LocalPosition(),
               transform.LocalRotation()};
}

bool SplinePositioner::StillPlaced(const Spline& path) const {
    // The cheap tests first: a walker on the move fails at the percent.
    if (placed_.spline.generation == 0 || placed_.spline != spline.Id() || placed_.percent != percent) return false;
    const Transform& transform = GetTransform();
    return transform.LocalPosition() == placed_.localPosition &&
           transform.LocalRotation() == placed_.localRotation && ParentStamp(transform) == placed_.parentStamp &&
           path.CurveRevision() == placed_.curveRevision;
}

void SplinePositioner::LateUpdate() {
    const Spline* path = spline.Get();
    if (path && !StillPlaced(*path)) RebuildImmediate();
}

}  // namespace sw::platform
