// The followers: position follows started by flags, rotations that settle on their goal, a
// spring that hovers between two points.

#include <gtest/gtest.h>

#include "lib/motion/FollowPosition.h"
#include "lib/motion/FollowRotation.h"
#include "lib/motion/LerpPoint.h"
#include "lib/motion/LookForward.h"
#include "tests/lib/motion/MotionTestUtil.h"
#include "tests/support/TestWorld.h"

namespace sw::lib {
namespace {

using platform::Quat;
using platform::Ref;
using platform::Transform;
using platform::Vec3;
using test::ExpectNear;
using test::MakeAt;

// The angle in degrees between two rotations.
float AngleBetween(const Quat& a, const Quat& b) {
    // The dot product of two unit quaternions is the cosine of half the angle between them: a
    // quarter turn gives 0.7071, so 45 degrees, doubled to 90. The absolute value is needed
    // because q and -q are the same rotation, and the minimum keeps rounding from pushing acos
    // past 1 into NaN.
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

class FollowersTest : public ::testing::Test {
  protected:
    sw::test::TestWorld t;
    Transform& goal = MakeAt(t.world, "Goal", {4, 3, -2});
    Transform& follower = MakeAt(t.world, "Follower", {0, 0, 0});
};

TEST_F(FollowersTest, FlagsChooseTheFollowsAndNoTargetStartsNone) {
    using P = FollowPosition::Property;
    // Each row pairs a set of flags, with or without a target, with the number of tweens expected
    // to run.
    struct Case {
        P properties;
        bool withTarget;
        std::size_t follows;
    };
    const Case cases[] = {
        {P::PositionY, true, 1},
        {P::PositionX | P::PositionZ, true, 2},
        {P::PositionX | P::PositionY | P::PositionZ, true, 4},  // the whole position and each axis
        {P::PositionX | P::PositionY | P::PositionZ, false, 0},
        {P::None, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.properties));
        platform::SceneObject& object = t.world.CreateObject("Trailer");
        // Made inactive first, because enabling starts the follow, which would otherwise run
        // before the flags and the target are set.
        object.SetActive(false);
        auto& follow = object.AddComponent<FollowPosition>();
        follow.properties = c.properties;
        if (c.withTarget) follow.target = Ref<Transform>(goal);
        object.SetActive(true);  // enabling starts following
        EXPECT_EQ(follow.tweens.size(), c.follows);
        follow.Follow();  // a restart replaces the follows instead of adding to them
        EXPECT_EQ(follow.tweens.size(), c.follows);
    }
}

TEST_F(FollowersTest, AOneAxisFollowConvergesOnThatAxisOnly) {
    follower.GetSceneObject().SetActive(false);
    auto& follow = follower.GetSceneObject().AddComponent<FollowPosition>();
    follow.properties = FollowPosition::Property::PositionY;
    follow.target = Ref<Transform>(goal);
    follower.GetSceneObject().SetActive(true);
    t.StepSeconds(3);
    // Only y moves to the goal's 3; x and z stay at 0, although the goal is at 4 and -2.
    ExpectNear(follower.Position(), {0, 3, 0}, 1e-3f);

    follow.Cancel();
    EXPECT_TRUE(follow.tweens.empty());
    // A follow that was still running would pull y toward 8 during the next second.
    goal.SetPosition({4, 8, -2});
    t.StepSeconds(1);
    EXPECT_NEAR(follower.Position().y, 3, 1e-3f);  // stopped following
}

TEST_F(FollowersTest, FollowRotationSettlesOnTheTargetTurnedByTheOffset) {
    goal.SetEulerAngles({0, 90, 0});
    auto& follow = follower.GetSceneObject().AddComponent<FollowRotation>();
    follow.target = Ref<Transform>(goal);
    follow.angleOffset = {0, 45, 0};
    t.Step(3);
    // The goal's 90 degrees and the offset of 45, both about y, make 135.
    const float early = AngleBetween(follower.Rotation(), platform::QuatFromEuler({0, 135, 0}));
    EXPECT_GT(early, 10.0f);  // it turns smoothly, not at once
    t.StepSeconds(2);
    // The smoothing only approaches its goal, so the check allows a tenth of a degree.
    EXPECT_LT(AngleBetween(follower.Rotation(), platform::QuatFromEuler({0, 135, 0})), 0.1f);
}

TEST_F(FollowersTest, LookForwardTurnsTowardTheWayItMovesAndKeepsItWhenStanding) {
    platform::SceneObject& walker = follower.GetSceneObject();
    auto& mover = walker.AddComponent<test::Mover>();
    auto& look = walker.AddComponent<LookForward>();
    // The test adds only LookForward, which brings the LastPos it reads its direction from.
    ASSERT_NE(walker.GetComponent<LastPos>(), nullptr);  // added for it
    EXPECT_EQ(look.lastPos.Get(), walker.GetComponent<LastPos>());

    mover.step = {0.05f, 0, 0};  // along +x
    t.StepSeconds(1);
    ExpectNear(follower.Forward(), {1, 0, 0}, 1e-3f);

    // Standing still gives no direction to face, so the rotation has to hold instead of turning to
    // some default.
    mover.step = {0, 0, 0};
    const Quat standing = follower.Rotation();
    t.StepSeconds(1);
    EXPECT_LT(AngleBetween(follower.Rotation(), standing), 1e-3f);
}

TEST_F(FollowersTest, LerpPointHoversAcrossAndFortyPercentUpFromTheLowerEnd) {
    Transform& low = MakeAt(t.world, "Low", {0, 0, 0});
    Transform& high = MakeAt(t.world, "High", {10, 5, 0});
    // Starts far above both ends, so the spring has to bring it down as well as across.
    Transform& hover = MakeAt(t.world, "Hover", {0, 20, 0});
    auto& lerp = hover.GetSceneObject().AddComponent<LerpPoint>();
    lerp.startPos = Ref<Transform>(low);
    lerp.endPos = Ref<Transform>(high);
    lerp.lerpValue = 0.3f;
    EXPECT_EQ(lerp.maxY(), 5);
    EXPECT_EQ(lerp.minY(), 0);
    // Long enough for the spring to stop swinging and come within the tolerance.
    t.StepSeconds(30);
    // Across, 0.3 of the way from 0 to 10 is 3. The height is 0.4 of the way from 0 to 5, which is
    // 2, whatever lerpValue says.
    ExpectNear(hover.Position(), {3, 2, 0}, 1e-3f);

    lerp.updating = false;
    // Were it still updating, the hover would now head for a height of 0.4 * 50 = 20.
    high.SetPosition({10, 50, 0});
    t.StepSeconds(1);
    ExpectNear(hover.Position(), {3, 2, 0}, 1e-3f);
}

}  // namespace
}  // namespace sw::lib
