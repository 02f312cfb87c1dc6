/*
 * Builds immutable, shared paths and evaluates them at a fraction from 0 to 1. Both kinds give
 * each piece an equal share of that fraction whatever its length, so speed along the path can vary
 * between pieces.
 */
#include "platform/tween_engine/TweenPath.h"

#include <algorithm>

namespace sw::platform {

std::shared_ptr<const TweenPath> TweenPath::CurvePath(std::vector<Vec3> points) {
    // Whole groups of four only: 10 points keep 8, and fewer than 4 leave an empty path, which
    // evaluates to the origin.
    points.resize(points.size() / 4 * 4);
    return std::shared_ptr<const TweenPath>(new TweenPath(Kind::CurvePath, std::move(points)));
}

std::shared_ptr<const TweenPath> TweenPath::Spline(std::vector<Vec3> points) {
    return std::shared_ptr<const TweenPath>(new TweenPath(Kind::Spline, std::move(points)));
}

Vec3 TweenPath::PointAt(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    if (points_.empty()) return Vec3{0, 0, 0};
    if (kind_ == Kind::CurvePath) {
        const int pieces = static_cast<int>(points_.size() / 4);
        if (pieces == 0) return points_.front();
        const float scaled = t * static_cast<float>(pieces);
        // At t = 1 with 2 pieces, scaled is 2; the min keeps piece 1, so u becomes 1 and the
        // path's last point is reached.
        const int piece = std::min(pieces - 1, static_cast<int>(scaled));
        const float u = scaled - static_cast<float>(piece);
        const Vec3* p = &points_[static_cast<std::size_t>(piece) * 4];
        const float v = 1.0f - u;
        return v * v * v * p[0] + 3.0f * v * v * u * p[1] + 3.0f * v * u * u * p[2] + u * u * u * p[3];
    }
    const int count = static_cast<int>(points_.size());
    if (count == 1) return points_.front();
    const int pieces = count - 1;
    const float scaled = t * static_cast<float>(pieces);
    const int piece = std::min(pieces - 1, static_cast<int>(scaled));
    const float u = scaled - static_cast<float>(piece);
    // Clamping repeats the end points as missing neighbours, so the first piece uses point 0 as
    // both p0 and p1.
    const auto at = [&](int i) { return points_[static_cast<std::size_t>(std::clamp(i, 0, count - 1))]; };
    const Vec3 p0 = at(piece - 1), p1 = at(piece), p2 = at(piece + 1), p3 = at(piece + 2);
    const float u2 = u * u, u3 = u2 * u;
    // Catmull-Rom: u = 0 gives p1 and u = 1 gives p2, so the curve passes through every point.
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * u3);
}

}  // namespace sw::platform
