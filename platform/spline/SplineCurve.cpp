#include "platform/spline/SplineCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sw::platform {

namespace {

// Knot intervals below this are treated as this, so that coincident points divide by no zero.
constexpr float MIN_KNOT_INTERVAL = 1e-4f;
// Golden-section steps when refining a projection inside one table interval; each keeps 0.618 of
// the range, so 48 steps leave far less than a float's worth of it.
constexpr int PROJECT_REFINE_STEPS = 48;

float KnotInterval(const Vec3& a, const Vec3& b) {
    return std::max(std::sqrt(glm::length(b - a)), MIN_KNOT_INTERVAL);
}

// The centripetal tangent at p1 of the run p0, p1, p2, per unit of knot time.
Vec3 CentripetalVelocity(const Vec3& p0, const Vec3& p1, const Vec3& p2, float d01, float d12) {
    return (p1 - p0) / d01 - (p2 - p0) / (d01 + d12) + (p2 - p1) / d12;
}

}  // namespace

SplineCurve::SplineCurve(std::vector<Vec3> points, bool closed, const Mat4& toWorld)
    : points_(std::move(points)), closed_(closed), toWorld_(toWorld) {
    BuildPieces();
    BuildTable();
}

void SplineCurve::BuildPieces() {
    const int n = static_cast<int>(points_.size());
    if (n < 2) return;
    const int pieceCount = closed_ ? n : n - 1;
    // Control point i with the ends extended: wrapped when closed, mirrored phantoms when open.
    auto at = [&](int i) -> Vec3 {
        if (closed_) return points_[static_cast<std::size_t>(((i % n) + n) % n)];
        if (i < 0) return 2.0f * points_[0] - points_[1];
        if (i >= n)
            return 2.0f * points_[static_cast<std::size_t>(n - 1)] - points_[static_cast<std::size_t>(n - 2)];
        return points_[static_cast<std::size_t>(i)];
    };
    const glm::mat3 linear(toWorld_);
    pieces_.reserve(static_cast<std::size_t>(pieceCount));
    for (int i = 0; i < pieceCount; ++i) {
        const Vec3 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        const float d01 = KnotInterval(p0, p1), d12 = KnotInterval(p1, p2), d23 = KnotInterval(p2, p3);
        // Scaled from knot time to the piece's 0..1 parameter.
        const Vec3 m1 = CentripetalVelocity(p0, p1, p2, d01, d12) * d12;
        const Vec3 m2 = CentripetalVelocity(p1, p2, p3, d12, d23) * d12;
        // The map is affine, so mapping the Hermite form maps the curve exactly.
        pieces_.push_back(
            {Vec3(toWorld_ * Vec4(p1, 1)), linear * m1, Vec3(toWorld_ * Vec4(p2, 1)), linear * m2});
    }
}

void SplineCurve::BuildTable() {
    if (pieces_.empty()) return;
    const int sampleCount = PieceCount() * SAMPLES_PER_PIECE + 1;
    samples_.reserve(static_cast<std::size_t>(sampleCount));
    distances_.reserve(static_cast<std::size_t>(sampleCount));
    double total = 0;
    for (int k = 0; k < sampleCount; ++k) {
        const Vec3 point = PointAtParameter(static_cast<double>(k) / SAMPLES_PER_PIECE);
        if (k > 0) total += glm::length(glm::dvec3(point) - glm::dvec3(samples_.back()));
        samples_.push_back(point);
        distances_.push_back(total);
    }
}

Vec3 SplineCurve::PointAtParameter(double u) const {
    const int last = PieceCount() - 1;
    const int i = std::clamp(static_cast<int>(std::floor(u)), 0, last);
    const float t = static_cast<float>(std::clamp(u - i, 0.0, 1.0));
    const Piece& p = pieces_[static_cast<std::size_t>(i)];
    const float t2 = t * t, t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * p.start + (t3 - 2 * t2 + t) * p.startTangent + (-2 * t3 + 3 * t2) * p.end +
           (t3 - t2) * p.endTangent;
}

Vec3 SplineCurve::DerivativeAtParameter(double u) const {
    const int last = PieceCount() - 1;
    const int i = std::clamp(static_cast<int>(std::floor(u)), 0, last);
    const float t = static_cast<float>(std::clamp(u - i, 0.0, 1.0));
    const Piece& p = pieces_[static_cast<std::size_t>(i)];
    const float t2 = t * t;
    return (6 * t2 - 6 * t) * p.start + (3 * t2 - 4 * t + 1) * p.startTangent + (-6 * t2 + 6 * t) * p.end +
           (3 * t2 - 2 * t) * p.endTangent;
}

double SplineCurve::ParameterAtPercent(double percent) const {
    const double length = Length();
    if (length <= 0) return 0;
    const double distance = std::clamp(percent, 0.0, 1.0) * length;
    // The first sample at or past the distance; the parameter lies between it and the one before.
    const auto it = std::lower_bound(distances_.begin(), distances_.end(), distance);
    const std::size_t k =
        std::clamp<std::size_t>(static_cast<std::size_t>(it - distances_.begin()), 1, distances_.size() - 1);
    const double before = distances_[k - 1], after = distances_[k];
    const double share = after > before ? (distance - before) / (after - before) : 0.0;
    return (static_cast<double>(k - 1) + share) / SAMPLES_PER_PIECE;
}

double SplineCurve::PercentAtParameter(double u) const {
    const double length = Length();
    if (length <= 0) return 0;
    const double scaled = std::clamp(u, 0.0, static_cast<double>(PieceCount())) * SAMPLES_PER_PIECE;
    const std::size_t k = std::min(static_cast<std::size_t>(scaled), distances_.size() - 2);
    const double share = scaled - static_cast<double>(k);
    const double distance = distances_[k] + share * (distances_[k + 1] - distances_[k]);
    return std::clamp(distance / length, 0.0, 1.0);
}

Vec3 SplineCurve::FallbackPoint() const {
    return points_.empty() ? Vec3(toWorld_[3]) : Vec3(toWorld_ * Vec4(points_.front(), 1));
}

Vec3 SplineCurve::PositionAt(double percent) const {
    if (pieces_.empty()) return FallbackPoint();
    return PointAtParameter(ParameterAtPercent(percent));
}

Vec3 SplineCurve::TangentAt(double percent) const {
    if (pieces_.empty()) return Vec3(0);
    const double u = ParameterAtPercent(percent);
    const Vec3 derivative = DerivativeAtParameter(u);
    if (glm::dot(derivative, derivative) > 1e-12f) return glm::normalize(derivative);
    // A piece between coincident points has no derivative; its chord, or failing that the way
    // the table runs, is the nearest thing to a direction.
    const Piece& piece =
        pieces_[static_cast<std::size_t>(std::clamp(static_cast<int>(u), 0, PieceCount() - 1))];
    Vec3 chord = piece.end - piece.start;
    if (glm::dot(chord, chord) <= 1e-12f) chord = samples_.back() - samples_.front();
    return glm::dot(chord, chord) > 1e-12f ? glm::normalize(chord) : Vec3(0);
}

double SplineCurve::PercentAtDistance(double distance) const {
    const double length = Length();
    if (length <= 0) return 0;
    return std::clamp(distance / length, 0.0, 1.0);
}

double SplineCurve::Project(const Vec3& point) const {
    if (pieces_.empty() || Length() <= 0) return 0;
    // The nearest chord of the sampled table finds the neighbourhood ...
    const glm::dvec3 target(point);
    std::size_t best = 0;
    double bestDistance = std::numeric_limits<double>::max();
    for (std::size_t k = 0; k + 1 < samples_.size(); ++k) {
        const glm::dvec3 a(samples_[k]), b(samples_[k + 1]);
        const glm::dvec3 ab = b - a;
        const double span = glm::dot(ab, ab);
        const double t = span > 0 ? std::clamp(glm::dot(target - a, ab) / span, 0.0, 1.0) : 0.0;
        const glm::dvec3 offset = target - (a + t * ab);
        const double distance = glm::dot(offset, offset);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = k;
        }
    }
    // ... and a golden-section search on the curve itself, over that chord and its neighbours,
    // finds the nearest point to well below a table interval.
    const double step = 1.0 / SAMPLES_PER_PIECE;
    double lo = std::max(0.0, static_cast<double>(best) * step - step);
    double hi = std::min(static_cast<double>(PieceCount()), static_cast<double>(best + 2) * step);
    auto distanceAt = [&](double u) {
        const glm::dvec3 offset = target - glm::dvec3(PointAtParameter(u));
        return glm::dot(offset, offset);
    };
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    double a = hi - ratio * (hi - lo), b = lo + ratio * (hi - lo);
    double fa = distanceAt(a), fb = distanceAt(b);
    for (int i = 0; i < PROJECT_REFINE_STEPS; ++i) {
        if (fa <= fb) {
            hi = b;
            b = a;
            fb = fa;
            a = hi - ratio * (hi - lo);
            fa = distanceAt(a);
        } else {
            lo = a;
            a = b;
            fa = fb;
            b = lo + ratio * (hi - lo);
            fb = distanceAt(b);
        }
    }
    // The ends of the range are candidates too (a point beyond an open curve's end).
    double bestU = (lo + hi) / 2;
    double bestFound = distanceAt(bestU);
    for (double candidate :
         {std::max(0.0, static_cast<double>(best) * step - step),
          std::min(static_cast<double>(PieceCount()), static_cast<double>(best + 2) * step)}) {
        if (const double d = distanceAt(candidate); d < bestFound) {
            bestFound = d;
            bestU = candidate;
        }
    }
    return PercentAtParameter(bestU);
}

}  // namespace sw::platform
