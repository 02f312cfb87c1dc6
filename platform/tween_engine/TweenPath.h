#pragma once
// The curves a move tween can follow: a curve path of cubic Bezier pieces given in sets of four
// points (start, two controls, end), or a spline that passes through every point. Progress is
// shared evenly between pieces, which is smooth enough for the short flights that use them.

#include <memory>
#include <vector>

#include "platform/core/Math.h"

namespace sw::platform {

class TweenPath {
  public:
    enum class Kind : std::uint8_t { CurvePath, Spline };

    // Points past the last whole set of four are ignored; fewer than four points make an empty
    // path that stays at its first point (or the origin).
    [[nodiscard]] static std::shared_ptr<const TweenPath> CurvePath(std::vector<Vec3> points);
    // A Catmull-Rom spline through the points, its ends held by repeating the first and last.
    [[nodiscard]] static std::shared_ptr<const TweenPath> Spline(std::vector<Vec3> points);

    [[nodiscard]] Kind GetKind() const { return kind_; }
    [[nodiscard]] const std::vector<Vec3>& Points() const { return points_; }
    // The point at progress t (clamped to [0, 1]).
    [[nodiscard]] Vec3 PointAt(float t) const;

  private:
    TweenPath(Kind kind, std::vector<Vec3> points) : kind_(kind), points_(std::move(points)) {}

    Kind kind_;
    std::vector<Vec3> points_;
};

}  // namespace sw::platform
