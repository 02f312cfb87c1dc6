/*
 * Answers world-space queries about a path by passing them to a cached SplineCurve. Setters only
 * change the local points; the next query goes through Curve(), which compares the cache's inputs
 * with the current ones and rebuilds on a mismatch.
 */
#include "platform/spline/Spline.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace sw::platform {

void Spline::SetPoint(int index, const Vec3& localPoint) {
    if (index < 0 || index >= PointCount()) {
        LogError("Spline '{}': SetPoint({}) with {} points", GetSceneObject().GetName(), index, PointCount());
        return;
    }
    points_[static_cast<std::size_t>(index)] = localPoint;
}

const SplineCurve& Spline::Curve() const {
    const Mat4& toWorld = GetTransform().LocalToWorldMatrix();
    if (curve_.Points() != points_ || curve_.IsClosed() != closed_ || curve_.ToWorld() != toWorld) {
        // The curve keeps its own copy of these inputs, which the next comparison runs against.
        // Assigning here also changes what earlier returned references see.
        curve_ = SplineCurve(points_, closed_, toWorld);
        ++curveRevision_;
    }
    return curve_;
}

SplineSample Spline::Evaluate(double percent) const {
    const SplineCurve& curve = Curve();
    SplineSample sample;
    sample.percent = std::clamp(percent, 0.0, 1.0);
    sample.position = curve.PositionAt(sample.percent);
    sample.tangent = curve.TangentAt(sample.percent);
    // TangentAt returns an exact zero vector when there is no direction, so comparing with 0 is
    // enough.
    if (glm::dot(sample.tangent, sample.tangent) == 0) sample.tangent = GetTransform().Forward();
    sample.rotation = LookRotation(sample.tangent, VEC3_UP);
    return sample;
}

double Spline::CalculateLength(double from, double to) const {
    return std::abs(std::clamp(to, 0.0, 1.0) - std::clamp(from, 0.0, 1.0)) * Curve().Length();
}

double Spline::Travel(double from, double distance) const {
    const SplineCurve& curve = Curve();
    // With length 10, from 0.5 and distance -7, the target is 5 - 7 = -2, which clamps to percent
    // 0; a closed spline does not wrap either.
    return curve.PercentAtDistance(std::clamp(from, 0.0, 1.0) * curve.Length() + distance);
}

double Spline::Project(const Vec3& worldPoint) const {
    return Curve().Project(worldPoint);
}

}  // namespace sw::platform
