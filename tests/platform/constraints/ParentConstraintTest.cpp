/*
 * Checks that a parent constraint carries its object along with weighted sources, in position and
 * in rotation. A test places sources, adds them with a weight and offsets, steps the world once
 * and compares the follower's world pose. The fixture has already locked and activated the
 * constraint, so blends start from the stored rest pose and not from where the follower happens to
 * be.
 */
#include <gtest/gtest.h>

#include "platform/constraints/ParentConstraint.h"
#include "tests/platform/constraints/ConstraintTestUtil.h"
#include "tests/support/TestWorld.h"

namespace sw::platform {
namespace {

using test::ExpectNear;
using test::MakeAt;

// The dot product of two unit quaternions is the cosine of half the angle between them, so this
// tolerance lets through rotations up to about half a degree apart.
void ExpectSameRotation(const Quat& actual, const Quat& expected) {
    // q and -q are the same rotation.
    EXPECT_NEAR(std::fabs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}

class ParentConstraintTest : public ::testing::Test {
  protected:
    sw::test::TestWorld t;
    Transform& follower = MakeAt(t.world, "Follower", {0, 0, 0});
    ParentConstraint& constraint = follower.GetSceneObject().AddComponent<ParentConstraint>();

    void SetUp() override {
        constraint.locked = true;
        constraint.constraintActive = true;
    }
};

// The position offset is turned by the source before it is added: with a yaw of 90 degrees, (0, 0,
// 1) becomes (1, 0, 0), and 2 + 1 = 3. The rotation offset is multiplied on the right, which
// applies it in the source's own axes; the reverse order would give another rotation.
TEST_F(ParentConstraintTest, RidesOnTheSourceWithOffsetsInTheSourcesFrame) {
    Transform& source = MakeAt(t.world, "Source", {2, 0, 0});
    source.SetEulerAngles({0, 90, 0});  // its forward is world +X
    constraint.AddSource({source, 1, {0, 0, 1}, {0, 0, 30}});
    t.Step();
    ExpectNear(follower.Position(), {3, 0, 0});
    ExpectSameRotation(follower.Rotation(), QuatFromEuler({0, 90, 0}) * QuatFromEuler({0, 0, 30}));

    // Moving the source takes the object along, like a child.
    source.SetPosition({2, 5, 0});
    t.Step();
    ExpectNear(follower.Position(), {3, 5, 0});
}

// Half the weight goes half the way from rest: 0 to 4 gives x = 2, and 0 to 90 degrees gives 45.
TEST_F(ParentConstraintTest, WeightBlendsPositionAndRotationFromTheRestPose) {
    Transform& source = MakeAt(t.world, "Source", {4, 0, 0});
    source.SetEulerAngles({0, 90, 0});
    constraint.AddSource({source, 1, {}, {}});
    constraint.translationAtRest = {0, 0, 0};
    constraint.rotationAtRest = {0, 0, 0};
    constraint.weight = 0.5f;
    t.Step();
    ExpectNear(follower.Position(), {2, 0, 0});
    ExpectSameRotation(follower.Rotation(), QuatFromEuler({0, 45, 0}));
}

// Equal weights on yaws of 0 and 90 degrees meet at 45. Both sources stand at the origin, so
// rotation alone is at stake.
TEST_F(ParentConstraintTest, RotationsAreAveragedByWeight) {
    Transform& a = MakeAt(t.world, "A", {0, 0, 0});
    Transform& b = MakeAt(t.world, "B", {0, 0, 0});
    b.SetEulerAngles({0, 90, 0});
    constraint.AddSource({a, 1, {}, {}});
    constraint.AddSource({b, 1, {}, {}});
    t.Step();
    ExpectSameRotation(follower.Rotation(), QuatFromEuler({0, 45, 0}));
}

// A plain weighted sum of q and -q is zero and has no direction to normalise. The signs have to be
// brought into line before adding, and the result is then the shared 60 degree turn.
TEST_F(ParentConstraintTest, OppositeQuaternionsOfOneTurnDoNotCancel) {
    const Quat turn = QuatFromEuler({0, 60, 0});
    Transform& a = MakeAt(t.world, "A", {0, 0, 0});
    Transform& b = MakeAt(t.world, "B", {0, 0, 0});
    a.SetRotation(turn);
    b.SetRotation(-turn);
    constraint.AddSource({a, 1, {}, {}});
    constraint.AddSource({b, 1, {}, {}});
    constraint.rotationAtRest = {0, 0, 0};
    t.Step();
    ExpectSameRotation(follower.Rotation(), turn);
}

// A total of zero cannot be divided by, so both halves of the pose come from the rest values
// although a source is present.
TEST_F(ParentConstraintTest, ZeroTotalWeightRestsAtTheRestPose) {
    Transform& source = MakeAt(t.world, "Source", {4, 0, 0});
    constraint.AddSource({source, 0, {}, {}});
    constraint.translationAtRest = {1, 2, 3};
    constraint.rotationAtRest = {0, 30, 0};
    t.Step();
    ExpectNear(follower.Position(), {1, 2, 3});
    ExpectSameRotation(follower.Rotation(), QuatFromEuler({0, 30, 0}));
}

}  // namespace
}  // namespace sw::platform
