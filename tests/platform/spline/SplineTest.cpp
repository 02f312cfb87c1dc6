// The spline's curve and its queries: evaluation, arc length, travel and projection, in the
// object's space.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/spline/Spline.h"
#include "tests/support/Expect.h"

namespace sw::platform {
namespace {

// Sampled arc lengths hold to about a thousandth.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
    sw::test::ExpectNear(actual, expected, tolerance);
}

class SplineTest : public ::testing::Test {
  protected:
    Spline& Make(std::vector<Vec3> points, bool closed = false) {
        Spline& spline = world.CreateObject("Path").AddComponent<Spline>();
        spline.SetPoints(std::move(points));
        spline.SetClosed(closed);
        return spline;
    }
    // Control points on a quarter circle of radius r about the origin in the XZ plane, from +X
    // to +Z.
    static std::vector<Vec3> QuarterCircle(float r, int count) {
        std::vector<Vec3> points;
        for (int i = 0; i < count; ++i) {
            const double angle = std::numbers::pi / 2 * i / (count - 1);
            points.emplace_back(r * std::cos(angle), 0, r * std::sin(angle));
        }
        return points;
    }

    World world;
};

TEST_F(SplineTest, StraightLineEndsMiddleAndFacing) {
    Spline& spline = Make({{0, 0, 0}, {10, 0, 0}});
    struct Case {
        double percent;
        Vec3 position;
    } cases[] = {{0, {0, 0, 0}},
                 {0.25, {2.5f, 0, 0}},
                 {0.5, {5, 0, 0}},
                 {1, {10, 0, 0}},
                 // Outside 0..1 is clamped.
                 {-0.5, {0, 0, 0}},
                 {1.5, {10, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        const SplineSample sample = spline.Evaluate(c.percent);
        ExpectNear(sample.position, c.position);
        ExpectNear(sample.tangent, {1, 0, 0});
        // Forward along the line, up stays world up.
        ExpectNear(sample.rotation * VEC3_FORWARD, {1, 0, 0});
        ExpectNear(sample.rotation * VEC3_UP, {0, 1, 0});
    }
    EXPECT_NEAR(spline.CalculateLength(), 10.0, 1e-4);
    EXPECT_NEAR(spline.CalculateLength(0.2, 0.7), 5.0, 1e-4);
    EXPECT_NEAR(spline.CalculateLength(0.7, 0.2), 5.0, 1e-4);
}

TEST_F(SplineTest, PercentIsByLengthAndUnevenPointsDoNotRunBack) {
    // A curve parameter spread evenly over the pieces would put the middle at the second point;
    // a uniform Catmull-Rom curve would also run backwards inside the short first piece.
    Spline& spline = Make({{0, 0, 0}, {1, 0, 0}, {10, 0, 0}});
    EXPECT_NEAR(spline.CalculateLength(), 10.0, 1e-3);
    ExpectNear(spline.Evaluate(0.5).position, {5, 0, 0});
    ExpectNear(spline.Evaluate(0.1).position, {1, 0, 0});
    float previous = -1;
    for (int i = 0; i <= 200; ++i) {
        const Vec3 p = spline.Evaluate(i / 200.0).position;
        EXPECT_GT(p.x, previous) << "at " << i;
        EXPECT_NEAR(p.y, 0, 1e-5);
        previous = p.x;
    }
}

TEST_F(SplineTest, QuarterCircleLengthAndShape) {
    const float r = 4;
    // Seven points 15 degrees apart: the control polygon alone is 0.29% short of the arc, the
    // curve through them well within 0.15%.
    Spline& spline = Make(QuarterCircle(r, 7));
    const double arc = std::numbers::pi / 2 * r;
    EXPECT_NEAR(spline.CalculateLength(), arc, arc * 0.0015);
    // Ends on the end points, leaving close to the circle's tangent (the mirrored end point
    // turns it by half the spacing of the points).
    ExpectNear(spline.Evaluate(0).position, {r, 0, 0});
    ExpectNear(spline.Evaluate(1).position, {0, 0, r});
    EXPECT_GT(glm::dot(spline.Evaluate(1).tangent, Vec3(-1, 0, 0)), std::cos(glm::radians(10.0f)));
    // By symmetry the middle by length is at 45 degrees, heading along the circle.
    const float h = r * std::numbers::sqrt2_v<float> / 2;
    const SplineSample middle = spline.Evaluate(0.5);
    ExpectNear(middle.position, {h, 0, h}, 0.005f);
    ExpectNear(middle.tangent, glm::normalize(Vec3(-1, 0, 1)), 0.005f);
    // Everywhere near the circle.
    for (int i = 0; i <= 40; ++i) {
        EXPECT_NEAR(glm::length(spline.Evaluate(i / 40.0).position), r, r * 0.006f) << "at " << i;
    }
}

TEST_F(SplineTest, PassesThroughEveryControlPoint) {
    const std::vector<Vec3> points{{0, 0, 0}, {3, 1, 2}, {5, 0, -1}, {9, 2, 0}, {10, 0, 4}};
    Spline& spline = Make(points);
    for (const Vec3& point : points) {
        const double percent = spline.Project(point);
        ExpectNear(spline.Evaluate(percent).position, point, 1e-3f);
    }
}

TEST_F(SplineTest, TravelAndLengthAgree) {
    Spline& spline = Make({{0, 0, 0}, {3, 1, 2}, {5, 0, -1}, {9, 2, 0}});
    const double length = spline.CalculateLength();
    struct Case {
        double from, distance, expected;
    } cases[] = {
        {0, 0, 0},
        {0, length / 4, 0.25},
        {0.25, length / 2, 0.75},
        {0.75, -length / 2, 0.25},  // backwards
        {0.5, length, 1},           // stops at the end
        {0.5, -length, 0},          // and at the start
        {0.9, length * 0.1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " + " << c.distance);
        const double reached = spline.Travel(c.from, c.distance);
        EXPECT_NEAR(reached, c.expected, 1e-6);
    }
    // The distance travelled is the length measured between the two percents, and the points
    // are that far apart along the curve (near enough the chord for a short step).
    const double reached = spline.Travel(0.3, 0.05);
    EXPECT_NEAR(spline.CalculateLength(0.3, reached), 0.05, 1e-6);
    EXPECT_NEAR(glm::length(spline.Evaluate(reached).position - spline.Evaluate(0.3).position), 0.05, 1e-3);
}

TEST_F(SplineTest, ProjectRoundTripsAndFindsTheNearestPoint) {
    Spline& spline = Make(QuarterCircle(5, 5));
    for (int i = 0; i <= 10; ++i) {
        const double percent = i / 10.0;
        const SplineSample sample = spline.Evaluate(percent);
        EXPECT_NEAR(spline.Project(sample.position), percent, 1e-4) << "on the curve at " << percent;
        // Off the curve along its normal (outwards and upwards) still projects to the same place.
        const Vec3 outward = glm::normalize(glm::cross(sample.tangent, VEC3_UP));
        EXPECT_NEAR(spline.Project(sample.position + 0.5f * outward + Vec3(0, 2, 0)), percent, 1e-3)
            << "off the curve at " << percent;
    }
    // Beyond the ends of an open spline.
    EXPECT_NEAR(spline.Project({5, 0, -3}), 0.0, 1e-6);
    EXPECT_NEAR(spline.Project({-3, 0, 5}), 1.0, 1e-6);
}

TEST_F(SplineTest, PointsAreInTheObjectsSpace) {
    Spline& spline = Make({{0, 0, 0}, {0, 0, 5}});
    Transform& t = spline.GetTransform();
    t.SetPosition({1, 2, 3});
    t.SetRotation(AngleAxis(90, VEC3_UP));  // local +Z points along world +X
    t.SetLocalScale({2, 2, 2});
    const SplineSample end = spline.Evaluate(1);
    ExpectNear(end.position, {11, 2, 3});
    ExpectNear(end.tangent, {1, 0, 0});
    // Lengths are world lengths.
    EXPECT_NEAR(spline.CalculateLength(), 10.0, 1e-4);
    EXPECT_NEAR(spline.Project({6, 7, 3}), 0.5, 1e-4);
}

TEST_F(SplineTest, ChangesRebuildTheTable) {
    Spline& spline = Make({{0, 0, 0}, {4, 0, 0}});
    EXPECT_NEAR(spline.CalculateLength(), 4.0, 1e-4);
    spline.SetPoint(1, {6, 0, 0});
    EXPECT_NEAR(spline.CalculateLength(), 6.0, 1e-4);
    spline.AddPoint({6, 0, 3});
    // A curve through the points in order is at least as long as the lines between them.
    EXPECT_GE(spline.CalculateLength(), 9.0);
    EXPECT_LT(spline.CalculateLength(), 9.5);
    ExpectNear(spline.Evaluate(1).position, {6, 0, 3});
    spline.SetPoints({{0, 0, 0}, {0, 1, 0}});
    spline.GetTransform().SetLocalScale({1, 3, 1});
    EXPECT_NEAR(spline.CalculateLength(), 3.0, 1e-4);
    ExpectNear(spline.Evaluate(1).tangent, {0, 1, 0});
}

TEST_F(SplineTest, ClosedSplineReturnsToItsStartSmoothly) {
    const std::vector<Vec3> square{{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}};
    Spline& open = Make(square);
    Spline& closed = Make(square, true);
    ExpectNear(closed.Evaluate(0).position, {0, 0, 0});
    ExpectNear(closed.Evaluate(1).position, {0, 0, 0});
    // The seam is as smooth as anywhere else: the same direction on both sides.
    ExpectNear(closed.Evaluate(0).tangent, closed.Evaluate(1).tangent, 1e-3f);
    // Four equal sides by symmetry: each a quarter of the length, through the corners.
    ExpectNear(closed.Evaluate(0.5).position, {4, 0, 4}, 1e-2f);
    EXPECT_GT(closed.CalculateLength(), open.CalculateLength() + 3.9);
}

TEST_F(SplineTest, TooFewPointsSitAtTheObject) {
    Spline& none = Make({});
    none.GetTransform().SetPosition({1, 2, 3});
    none.GetTransform().SetRotation(AngleAxis(90, VEC3_UP));
    for (double percent : {0.0, 0.5, 1.0}) {
        const SplineSample sample = none.Evaluate(percent);
        ExpectNear(sample.position, {1, 2, 3});
        ExpectNear(sample.rotation * VEC3_FORWARD, {1, 0, 0});
    }
    EXPECT_EQ(none.CalculateLength(), 0);
    EXPECT_EQ(none.Travel(0.5, 3), 0);
    EXPECT_EQ(none.Project({9, 9, 9}), 0);

    Spline& one = Make({{0, 0, 2}});
    ExpectNear(one.Evaluate(0.7).position, {0, 0, 2});
    EXPECT_EQ(one.CalculateLength(), 0);
}

TEST_F(SplineTest, CoincidentPointsGiveFiniteAnswers) {
    Spline& spline = Make({{0, 0, 0}, {0, 0, 0}, {3, 0, 0}, {3, 0, 0}});
    EXPECT_NEAR(spline.CalculateLength(), 3.0, 1e-3);
    for (int i = 0; i <= 10; ++i) {
        const SplineSample sample = spline.Evaluate(i / 10.0);
        EXPECT_TRUE(std::isfinite(sample.position.x) && std::isfinite(sample.tangent.x)) << "at " << i;
        EXPECT_NEAR(glm::length(sample.tangent), 1, 1e-4) << "at " << i;
    }
    ExpectNear(spline.Evaluate(0.5).position, {1.5f, 0, 0});

    Spline& stuck = Make({{1, 1, 1}, {1, 1, 1}});
    EXPECT_EQ(stuck.CalculateLength(), 0);
    ExpectNear(stuck.Evaluate(0.5).position, {1, 1, 1});
    EXPECT_NEAR(glm::length(stuck.Evaluate(0.5).tangent), 1, 1e-4);
}

TEST_F(SplineTest, SetPointOutOfRangeChangesNothing) {
    Spline& spline = Make({{0, 0, 0}, {2, 0, 0}});
    LogCapture log;
    spline.SetPoint(2, {9, 9, 9});
    spline.SetPoint(-1, {9, 9, 9});
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(spline.PointCount(), 2);
    EXPECT_NEAR(spline.CalculateLength(), 2.0, 1e-4);
}

}  // namespace
}  // namespace sw::platform
