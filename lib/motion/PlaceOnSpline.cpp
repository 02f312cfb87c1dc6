#include "lib/motion/PlaceOnSpline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "lib/util/InstantiateChildren.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace sw::lib {

namespace {
// The nearest whole number (ties to the even one), at least 1.
float WholeCount(float value) {
    return std::max(1.0f, std::nearbyint(value));
}
}  // namespace

void PlaceOnSpline::OnValidate() {
    // Counts are made whole before the spacing is derived from them, so that a filled row always
    // ends at the spline's end.
    count = {WholeCount(count.x), WholeCount(count.y), WholeCount(count.z)};
    if (fillSpline) {
        const platform::Spline* spline = tracer.Get();
        const float length = spline ? static_cast<float>(spline->CalculateLength(0, 1)) : 0.0f;
        gap = {gapVec2.x, gapVec2.y, count.z > 1 ? length / (count.z - 1) : length};
    } else {
        gap = gapVec3;
    }
    if (auto* children = GetSceneObject().GetComponent<InstantiateChildren>())
        children->SetCount(static_cast<std::int32_t>(count.x * count.y * count.z));
    UpdateChildren();
}

void PlaceOnSpline::UpdateChildren() {
    const platform::Spline* spline = tracer.Get();
    if (!spline) return;
    const int alongCurve = static_cast<int>(count.z);
    const int rows = static_cast<int>(count.y);
    const int layers = static_cast<int>(count.x);
    const platform::Quat turn = platform::QuatFromEuler(angleOffset);
    platform::Transform& self = GetTransform();
    // Re-read every step: nothing here adds or removes children, but the count is the truth.
    for (int i = 0; i < self.ChildCount(); ++i) {
        platform::Transform& child = *self.GetChild(i);
        const int k = i % alongCurve;
        const platform::SplineSample sample =
            spline->Evaluate(spline->Travel(0, gap.z * static_cast<float>(k)));
        child.SetPositionAndRotation(sample.position, sample.rotation * turn);

        const int across = i / alongCurve;
        const int row = across % rows;
        const int layer = std::min(across / rows, layers - 1);
        const platform::Vec3 local{static_cast<float>(layer) * gap.x + positionOffset.x,
                                   static_cast<float>(row) * gap.y + positionOffset.y, 0};
        child.SetPosition(child.TransformPoint(local));
    }
}

}  // namespace sw::lib
