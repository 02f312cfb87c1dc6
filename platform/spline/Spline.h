#pragma once
// A path through control points, placed with its scene object: the points are in the object's
// local space, and the curve through them (see SplineCurve: centripetal Catmull-Rom, open or
// closed) moves, turns and scales with the object. Every query answers in world space.
//
// Percents run 0..1 by arc length over the whole curve, so CalculateLength(a, b) is
// |b - a| times the length and equal steps of percent are equal steps of distance. Percents
// outside 0..1 are clamped, on a closed spline too (0 and 1 are then the same place).
//
// The arc-length table is rebuilt on the first query after the points, the closed flag or the
// object's pose changed.

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/spline/SplineCurve.h"

namespace sw::platform {

struct SplineSample {
    Vec3 position{0, 0, 0};
    // Forward along the direction of travel, up as close to world up as that allows.
    Quat rotation{1, 0, 0, 0};
    // Unit direction of travel.
    Vec3 tangent{0, 0, 1};
    double percent = 0;
};

class Spline : public Component {
  public:
    [[nodiscard]] const std::vector<Vec3>& Points() const { return points_; }
    [[nodiscard]] int PointCount() const { return static_cast<int>(points_.size()); }
    void SetPoints(std::vector<Vec3> localPoints) { points_ = std::move(localPoints); }
    // An index out of range is logged and changes nothing.
    void SetPoint(int index, const Vec3& localPoint);
    void AddPoint(const Vec3& localPoint) { points_.push_back(localPoint); }
    [[nodiscard]] bool IsClosed() const { return closed_; }
    void SetClosed(bool closed) { closed_ = closed; }

    // Position, rotation and tangent at a percent. With fewer than two points the sample sits at
    // the one point (or the object) and faces the object's forward.
    [[nodiscard]] SplineSample Evaluate(double percent) const;
    // The length along the curve between two percents, whichever comes first.
    [[nodiscard]] double CalculateLength(double from = 0, double to = 1) const;
    // The percent reached by going `distance` along the curve from `from` (backwards when
    // negative), stopping at the ends.
    [[nodiscard]] double Travel(double from, double distance) const;
    // The percent of the curve's point nearest to a world point.
    [[nodiscard]] double Project(const Vec3& worldPoint) const;

    // Moves whenever the curve is built anew (its points, closed flag or pose changed): a reader
    // that placed something from the curve need not place it again while this stands.
    [[nodiscard]] std::uint64_t CurveRevision() const {
        (void)Curve();
        return curveRevision_;
    }

    static void Reflect(TypeBuilder<Spline>& t) {
        t.Field("points", &Spline::points_).Field("closed", &Spline::closed_);
    }

  private:
    [[nodiscard]] const SplineCurve& Curve() const;

    std::vector<Vec3> points_;
    bool closed_ = false;
    // Built from the values it names; rebuilt when they no longer match (scene loads and copies
    // write the fields directly, so a dirty flag could miss them).
    mutable SplineCurve curve_;
    mutable std::uint64_t curveRevision_ = 0;
};

}  // namespace sw::platform
