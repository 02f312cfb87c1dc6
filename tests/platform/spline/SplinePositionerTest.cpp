// The positioner placing its object on a spline loaded from a scene.

#include <gtest/gtest.h>

#include "platform/spline/SplinePositioner.h"
#include "tests/support/Expect.h"
#include "tests/support/TestWorld.h"

namespace sw::platform {
namespace {

// Sampled arc lengths hold to about a thousandth.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
    // The qualified name matters: an unqualified call would find this function again and recurse
    // without end.
    sw::test::ExpectNear(actual, expected, tolerance);
}

// The points are local to Path, which sits at z = 5, so in the world the line runs from (0, 0, 5)
// to (10, 0, 5). Percent 0.5 is then (5, 0, 5).
constexpr const char* SCENE = R"({"objects": [
  {"name": "Path", "transform": {"position": [0, 0, 5]},
   "components": [{"type": "Spline", "points": [[0, 0, 0], [10, 0, 0]]}]},
  {"name": "Walker", "components": [{"type": "SplinePositioner", "spline": "Path", "percent": 0.5}]}
]})";

class SplinePositionerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(t.LoadScene(SCENE));
        // Both pointers lead into the world of t and hold only as long as Walker exists.
        walker = &t.world.FindRoot("Walker")->GetTransform();
        positioner = walker->GetSceneObject().GetComponent<SplinePositioner>();
        ASSERT_NE(positioner, nullptr);
    }
    test::TestWorld t;
    Transform* walker = nullptr;
    SplinePositioner* positioner = nullptr;
};

TEST_F(SplinePositionerTest, PlacesItsObjectEachFrame) {
    t.Step();
    ExpectNear(walker->Position(), {5, 0, 5});
    ExpectNear(walker->Forward(), {1, 0, 0});
    positioner->SetPercent(0.9);
    t.Step();
    ExpectNear(walker->Position(), {9, 0, 5});
    // The spline's object moving takes the walker with it.
    t.world.FindRoot("Path")->GetTransform().SetPosition({0, 3, 0});
    // Percent is still 0.9, so (9, 0, 0) on the line plus the new offset (0, 3, 0) gives (9, 3,
    // 0).
    t.Step();
    ExpectNear(walker->Position(), {9, 3, 0});
}

// Neither the percent nor the spline changes between the steps. A positioner acting only on such
// changes would leave the walker at (1, 2, 3).
TEST_F(SplinePositionerTest, PutsItsObjectBackWhenAnythingElseMovedIt) {
    t.Step();
    walker->SetPosition({1, 2, 3});
    walker->SetEulerAngles({0, 45, 0});
    t.Step();
    ExpectNear(walker->Position(), {5, 0, 5});
    ExpectNear(walker->Forward(), {1, 0, 0});
}

TEST_F(SplinePositionerTest, FollowsEditedPointsAndAnotherSpline) {
    t.Step();
    auto* path = t.world.FindRoot("Path")->GetComponent<Spline>();
    // Index 1 is the last point, so the line is now 20 long and its middle is at x = 10.
    path->SetPoint(1, {20, 0, 0});
    t.Step();
    ExpectNear(walker->Position(), {10, 0, 5});

    SceneObject& other = t.world.CreateObject("Other");
    auto& otherPath = other.AddComponent<Spline>();
    otherPath.SetPoints({{0, 0, 0}, {0, 0, 8}});
    // The new spline is 8 long along +Z, and the percent of 0.5 carries over to it, giving z = 4.
    positioner->SetSpline(&otherPath);
    t.Step();
    ExpectNear(walker->Position(), {0, 0, 4});
    ExpectNear(walker->Forward(), {0, 0, 1});
}

TEST_F(SplinePositionerTest, DisabledItStaysPutUnlessRebuiltAtOnce) {
    t.Step();
    positioner->SetEnabled(false);
    // While disabled, the new percent is only kept: the step leaves the walker at x = 5, and the
    // explicit rebuild then applies it.
    positioner->SetPercent(0);
    t.Step();
    ExpectNear(walker->Position(), {5, 0, 5});
    positioner->RebuildImmediate();
    ExpectNear(walker->Position(), {0, 0, 5});
}

TEST_F(SplinePositionerTest, ProjectThenRebuildStartsWhereTheObjectIs) {
    // What a walker leaving a queue does: find itself on the path, then go on from there.
    positioner->SetEnabled(false);
    walker->SetPosition({7, 1, 6});
    // The nearest point of the line to (7, 1, 6) is (7, 0, 5), so Project gives about 0.7 and the
    // rebuild drops the sideways and upward offset.
    positioner->SetPercent(positioner->spline->Project(walker->Position()));
    positioner->RebuildImmediate();
    ExpectNear(walker->Position(), {7, 0, 5});
}

TEST_F(SplinePositionerTest, WithoutASplineTheObjectStays) {
    walker->SetPosition({1, 2, 3});
    // The positioner still refers to the destroyed spline. Both the frame update and the direct
    // rebuild must then leave the transform alone.
    t.world.DestroyImmediate(*t.world.FindRoot("Path"));
    t.Step();
    positioner->RebuildImmediate();
    ExpectNear(walker->Position(), {1, 2, 3});
}

}  // namespace
}  // namespace sw::platform
