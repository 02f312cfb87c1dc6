#pragma once
// The curve behind a Spline: a smooth curve through control points, with a table of arc lengths so
// that places on it are asked for by the share of its length (a percent, 0..1).
//
// The curve is a centripetal Catmull-Rom spline: knot intervals grow with the square root of the
// distance between neighbouring points, which keeps it from looping or overshooting where points
// are spaced unevenly (as hand-placed points are). Each piece between two control points is kept
// as a cubic Hermite segment with the centripetal tangents, so positions and tangents are exact
// polynomials. An open curve gets a mirrored phantom point past each end (its ends then leave
// along the line to their neighbours); a closed curve also joins its last point to its first.
//
// The curve is built in the control points' space and mapped by an affine `toWorld` matrix;
// lengths are measured after the mapping, so they are world lengths even under scale.
//
// Percent to curve parameter goes through a table of chord lengths sampled SAMPLES_PER_PIECE times
// a piece; between samples the parameter is interpolated linearly, both ways, so that percent ->
// parameter -> percent is the identity.

#include <vector>

#include "platform/core/Math.h"

namespace sw::platform {

class SplineCurve {
  public:
    static constexpr int SAMPLES_PER_PIECE = 32;

    SplineCurve() = default;
    SplineCurve(std::vector<Vec3> points, bool closed, const Mat4& toWorld = Mat4(1));

    [[nodiscard]] const std::vector<Vec3>& Points() const { return points_; }
    [[nodiscard]] bool IsClosed() const { return closed_; }
    [[nodiscard]] const Mat4& ToWorld() const { return toWorld_; }
    [[nodiscard]] int PieceCount() const { return static_cast<int>(pieces_.size()); }

    // The whole length, in world units.
    [[nodiscard]] double Length() const { return distances_.empty() ? 0.0 : distances_.back(); }

    // The point at a percent (clamped to 0..1). With no piece (fewer than two points) it is the
    // one point, or the mapped origin when there is none.
    [[nodiscard]] Vec3 PositionAt(double percent) const;
    // The unit direction of travel at a percent; zero where the curve has no direction (no piece,
    // or every point in one place).
    [[nodiscard]] Vec3 TangentAt(double percent) const;
    // The percent at a distance from the start (clamped to the curve).
    [[nodiscard]] double PercentAtDistance(double distance) const;
    // The percent of the curve's point nearest to `point`.
    [[nodiscard]] double Project(const Vec3& point) const;

  private:
    // A piece as a cubic Hermite segment in world space, parameter 0..1.
    struct Piece {
        Vec3 start, startTangent, end, endTangent;
    };

    void BuildPieces();
    void BuildTable();
    // The curve parameter u runs 0..PieceCount(); piece i covers [i, i + 1].
    [[nodiscard]] Vec3 PointAtParameter(double u) const;
    [[nodiscard]] Vec3 DerivativeAtParameter(double u) const;
    [[nodiscard]] double ParameterAtPercent(double percent) const;
    [[nodiscard]] double PercentAtParameter(double u) const;
    [[nodiscard]] Vec3 FallbackPoint() const;

    std::vector<Vec3> points_;
    bool closed_ = false;
    Mat4 toWorld_{1};
    std::vector<Piece> pieces_;
    // Arc length from the start to sample k, at parameter k / SAMPLES_PER_PIECE.
    std::vector<double> distances_;
    std::vector<Vec3> samples_;
};

}  // namespace sw::platform
