/*
 * Checks the arithmetic of a position constraint and the conditions under which it drives its
 * object. Sources are averaged by weight, the offset is added, and the constraint's own weight
 * blends from the rest position to that point. Tests set these inputs, step the world and read the
 * follower's position. The rest position is the stored one while the constraint is locked and the
 * object's present position while it is not, so unlocked tests place the object just before
 * stepping. The remaining tests cover lost sources, bad indices, registration with the solver and
 * loading from a scene.
 */
#include <gtest/gtest.h>

#include "platform/constraints/ConstraintSolver.h"
#include "platform/constraints/PositionConstraint.h"
#include "platform/core/Log.h"
#include "tests/platform/constraints/ConstraintTestUtil.h"
#include "tests/support/TestWorld.h"

namespace sw::platform {
namespace {

using test::ExpectNear;
using test::MakeAt;

// The constraint starts inactive and without sources; a test sets those up and then calls
// Activate. The world is declared first because the members after it are created from it.
class PositionConstraintTest : public ::testing::Test {
  protected:
    sw::test::TestWorld t;
    Transform& follower = MakeAt(t.world, "Follower", {0, 0, 0});
    PositionConstraint& constraint = follower.GetSceneObject().AddComponent<PositionConstraint>();

    void Activate(bool locked = true) {
        constraint.locked = locked;
        constraint.constraintActive = true;
    }
};

// With weights 1 and 3 the average is 4 * 3 / 4 = 3. Half way from rest at (0, 2, 0) that gives
// (1.5, 1, 0). With an offset of (0, 2, 0) the target is (3, 2, 0) and the blend (1.5, 2, 0);
// adding the offset after the blend would give y = 3.
TEST_F(PositionConstraintTest, BlendsTheRestPositionTowardTheWeightedAverageOfTheSources) {
    struct Case {
        const char* what;
        float weightA, weightB;  // sources at (0, 0, 0) and (4, 0, 0)
        float constraintWeight;
        Vec3 offset;
        Vec3 expected;  // rest at (0, 2, 0)
    };
    const Case cases[] = {
        {"normalised average", 1, 3, 1, {0, 0, 0}, {3, 0, 0}},
        {"weights need not add to one", 0.25f, 0.75f, 1, {0, 0, 0}, {3, 0, 0}},
        {"half way from rest", 1, 3, 0.5f, {0, 0, 0}, {1.5f, 1, 0}},
        {"weight zero stays at rest", 1, 3, 0, {0, 0, 0}, {0, 2, 0}},
        {"weight above one counts as one", 1, 3, 1.5f, {0, 0, 0}, {3, 0, 0}},
        {"offset joins the average before the blend", 1, 3, 0.5f, {0, 2, 0}, {1.5f, 2, 0}},
        {"one source alone", 0, 2, 1, {0, 0, 0}, {4, 0, 0}},
    };
    Transform& a = MakeAt(t.world, "A", {0, 0, 0});
    Transform& b = MakeAt(t.world, "B", {4, 0, 0});
    // The order of adding fixes the indices used below: a is 0 and b is 1. These zero weights are
    // replaced before the first step.
    constraint.AddSource({a, 0});
    constraint.AddSource({b, 0});
    constraint.translationAtRest = {0, 2, 0};
    // Locked, so a case starts from the stored rest and not from where the previous case left the
    // follower.
    Activate();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        constraint.SetSourceWeight(0, c.weightA);
        constraint.SetSourceWeight(1, c.weightB);
        constraint.weight = c.constraintWeight;
        constraint.translationOffset = c.offset;
        t.Step();
        ExpectNear(follower.Position(), c.expected);
    }
}

// The weights add up to 1.9411, so the expected point is about (1.21, 4.12, 0). Leaving out the
// division by the total would put it at (2.34, 8, 0).
TEST_F(PositionConstraintTest, ThreePointsWeightedLikeTheMiddleOfAFlight) {
    Transform& o = MakeAt(t.world, "O", {0, 0, 0});
    Transform& m = MakeAt(t.world, "M", {0, 8, 0});
    Transform& g = MakeAt(t.world, "G", {10, 0, 0});
    constraint.AddSource({o, 0.7071f});
    constraint.AddSource({m, 1});
    constraint.AddSource({g, 0.2340f});
    Activate();
    t.Step();
    const float total = 0.7071f + 1 + 0.2340f;
    ExpectNear(follower.Position(), {10 * 0.2340f / total, 8 / total, 0});
}

TEST_F(PositionConstraintTest, ZeroTotalWeightLeavesTheSourcesNoSay) {
    Transform& a = MakeAt(t.world, "A", {5, 0, 0});
    constraint.AddSource({a, 0});
    constraint.translationAtRest = {1, 1, 1};
    constraint.weight = 1;

    // Locked: the object sits at its rest position, whatever else moved it.
    Activate(true);
    follower.SetPosition({9, 9, 9});
    t.Step();
    ExpectNear(follower.Position(), {1, 1, 1});

    // Weights that cancel out count as zero too, rather than flinging the object far away.
    constraint.AddSource({a, 0.5f});
    constraint.AddSource({MakeAt(t.world, "B", {-5, 0, 0}), -0.5f});
    t.Step();
    ExpectNear(follower.Position(), {1, 1, 1});

    // Unlocked: the rest is where the object is, so it stays put.
    Activate(false);
    follower.SetPosition({9, 9, 9});
    t.Step();
    ExpectNear(follower.Position(), {9, 9, 9});
}

// An empty list is handled like a total weight of zero.
TEST_F(PositionConstraintTest, NoSourcesAtAllMeansTheRestPosition) {
    constraint.translationAtRest = {0, 3, 0};
    Activate();
    t.Step();
    ExpectNear(follower.Position(), {0, 3, 0});
}

TEST_F(PositionConstraintTest, ASourceDestroyedMidFlightDropsOutOfTheAverage) {
    Transform& a = MakeAt(t.world, "A", {0, 0, 0});
    Transform& b = MakeAt(t.world, "B", {10, 0, 0});
    constraint.AddSource({a, 1});
    constraint.AddSource({b, 1});
    constraint.translationAtRest = {0, 5, 0};
    Activate();
    t.Step();
    ExpectNear(follower.Position(), {5, 0, 0});

    t.world.Destroy(&b.GetSceneObject());  // gone at the end of this frame
    // Destruction is deferred to the end of the frame, so b may still count during the first step.
    // The second step is the one that shows the average without it.
    t.Step();
    t.Step();
    ExpectNear(follower.Position(), {0, 0, 0});
    // The dead source keeps its slot, so the indices of the others do not shift; it is merely left
    // out of the average.
    EXPECT_FALSE(constraint.GetSource(1).sourceTransform.IsAlive());

    t.world.Destroy(&a.GetSceneObject());
    t.Step();
    t.Step();
    ExpectNear(follower.Position(), {0, 5, 0});  // nothing left to follow: back to rest
}

// Three separate switches can stop the constraint, and any one of them is enough. Each is turned
// off alone and back on, which also shows that the constraint resumes without being set up again.
TEST_F(PositionConstraintTest, DrivesTheObjectOnlyWhileEnabledActiveAndOnAnActiveObject) {
    Transform& a = MakeAt(t.world, "A", {2, 0, 0});
    constraint.AddSource({a, 1});
    t.Step();
    // A new constraint is inactive: adding one moves nothing.
    ExpectNear(follower.Position(), {0, 0, 0});

    Activate();
    t.Step();
    ExpectNear(follower.Position(), {2, 0, 0});

    struct Switch {
        const char* what;
        std::function<void(bool)> set;
    };
    SceneObject& object = follower.GetSceneObject();
    const Switch switches[] = {
        {"active flag", [&](bool on) { constraint.constraintActive = on; }},
        {"enabled flag", [&](bool on) { constraint.SetEnabled(on); }},
        {"object active", [&](bool on) { object.SetActive(on); }},
    };
    for (const Switch& s : switches) {
        SCOPED_TRACE(s.what);
        s.set(false);
        // Well away from the constrained position, so a constraint that was still running would be
        // seen pulling the object back to (2, 0, 0).
        follower.SetPosition({7, 7, 7});
        t.Step();
        ExpectNear(follower.Position(), {7, 7, 7});
        s.set(true);
        t.Step();
        ExpectNear(follower.Position(), {2, 0, 0});
    }
}

// From the stored rest, half way to x = 8 is (4, 0, 0) and the object's own y of 4 is ignored.
// From the object's position (4, 4, 0), half way is (6, 2, 0).
TEST_F(PositionConstraintTest, LockedBlendsFromTheStoredRestUnlockedFromWhereTheObjectIs) {
    Transform& a = MakeAt(t.world, "A", {8, 0, 0});
    constraint.AddSource({a, 1});
    constraint.translationAtRest = {0, 0, 0};
    constraint.weight = 0.5f;

    Activate(true);
    follower.SetPosition({4, 4, 0});
    t.Step();
    ExpectNear(follower.Position(), {4, 0, 0});

    Activate(false);
    // Placed again because the locked step has moved it to (4, 0, 0), which would change the
    // unlocked start.
    follower.SetPosition({4, 4, 0});
    t.Step();
    ExpectNear(follower.Position(), {6, 2, 0});
}

// Rest and source are both world positions, so half way between 0 and 10 is 5 whatever the parent
// does. Under a parent at x = 100 that is a local x of 5 - 100 = -95.
TEST_F(PositionConstraintTest, TheRestPositionIsInWorldSpaceUnderAMovedParent) {
    Transform& parent = MakeAt(t.world, "Parent", {100, 0, 0});
    follower.SetParent(&parent);
    Transform& a = MakeAt(t.world, "A", {10, 0, 0});
    constraint.AddSource({a, 1});
    constraint.translationAtRest = {0, 0, 0};
    constraint.weight = 0.5f;
    Activate();
    t.Step();
    ExpectNear(follower.Position(), {5, 0, 0});
    ExpectNear(follower.LocalPosition(), {-95, 0, 0});
}

// With one source, index 0 is the sole valid one; the four calls try a negative index, one just
// past the end and one further out. The read returns an unassigned source instead of failing, and
// it logs an error as the three writes do.
TEST_F(PositionConstraintTest, SourceIndicesOutOfRangeAreReportedAndChangeNothing) {
    Transform& a = MakeAt(t.world, "A", {1, 0, 0});
    constraint.AddSource({a, 1});
    // Has to exist before the bad calls, since the counts below come from what it captured.
    const LogCapture logs;
    constraint.SetSourceWeight(3, 0.5f);
    constraint.SetSource(-1, {a, 2});
    constraint.RemoveSource(1);
    EXPECT_FALSE(constraint.GetSource(1).sourceTransform.IsAssigned());
    EXPECT_EQ(logs.Count(LogLevel::Error), 4);
    EXPECT_TRUE(logs.Contains("'Follower'"));
    ASSERT_EQ(constraint.SourceCount(), 1);
    EXPECT_EQ(constraint.GetSource(0).weight, 1);
}

// The solver counts enabled constraints, whether or not they are active: the fixture's own is
// counted here although Activate was never called. Disabling or destroying takes effect at once,
// with no step needed.
TEST_F(PositionConstraintTest, TheSolverForgetsConstraintsThatAreDisabledOrDestroyed) {
    ConstraintSolver& solver = ConstraintSolver::Of(t.world);
    EXPECT_EQ(solver.Count(), 1u);
    Transform& other = MakeAt(t.world, "Other", {0, 0, 0});
    other.GetSceneObject().AddComponent<PositionConstraint>();
    EXPECT_EQ(solver.Count(), 2u);
    constraint.SetEnabled(false);
    EXPECT_EQ(solver.Count(), 1u);
    // The reference named other is dangling after this line.
    t.world.DestroyImmediate(other.GetSceneObject());
    EXPECT_EQ(solver.Count(), 0u);
    constraint.SetEnabled(true);
    EXPECT_EQ(solver.Count(), 1u);
}

// Sources are given by object name and must resolve to transforms in the loaded scene. Weights 1
// and 2 put the average at 6 * 2 / 3 = 4, and half way from rest at (0, 4, 0) that is (2, 2, 0). A
// flag or weight that was not read would change the result.
TEST(PositionConstraintScene, ReadsItsSourcesAndFlagsFromAScene) {
    sw::test::TestWorld t;
    ASSERT_TRUE(t.LoadScene(R"({"objects": [
        {"name": "A", "transform": {"position": [0, 0, 0]}},
        {"name": "B", "transform": {"position": [6, 0, 0]}},
        {"name": "Follower", "components": [{"type": "PositionConstraint", "weight": 0.5, "locked": true,
            "constraintActive": true, "translationAtRest": [0, 4, 0],
            "sources": [{"sourceTransform": "A", "weight": 1}, {"sourceTransform": "B", "weight": 2}]}]}
    ]})"));
    t.Step();
    ExpectNear(t.world.FindRoot("Follower")->GetTransform().Position(), {2, 2, 0});
}

}  // namespace
}  // namespace sw::platform
