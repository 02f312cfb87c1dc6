/*
 * Checks the GameUtil helpers that move, turn, scale and reparent transforms. The Lerp helpers act
 * at once from the frame time set on the world, whereas the spins and TweenLookAt start tweens
 * that only advance as the fixture's Step runs frames. Rotations are compared by the angle between
 * them, since a quaternion and its negative are the same rotation and a comparison by component
 * would tell them apart.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "lib/util/GameUtil.h"
#include "platform/core/World.h"
#include "platform/tween_engine/TweenEngine.h"
#include "tests/support/Expect.h"

namespace sw::lib {
namespace {

using platform::QuatFromEuler;

using sw::test::ExpectNear;

// The angle in degrees between two rotations, precise for small angles too.
float AngleBetween(const Quat& a, const Quat& b) {
    // For unit quaternions the conjugate is the inverse, so this is the turn that leads from a to
    // b.
    const Quat delta = glm::conjugate(a) * b;
    const float sine = glm::length(Vec3{delta.x, delta.y, delta.z});
    // The arc tangent stays precise near zero, where an arc cosine of w would lose digits.
    // Dropping the sign of w treats q and -q alike and keeps the result within 0..180. For a
    // quarter turn both inputs are 0.7071, which gives 45 degrees, doubled to 90.
    return glm::degrees(2.0f * std::atan2(sine, std::fabs(delta.w)));
}

// The heading about world up of the transform's forward, in degrees 0..360.
float Heading(const Transform& t) {
    const Vec3 f = t.Forward();
    // With x first, +Z is heading 0 and +X is 90. For -X the arc tangent gives -90, which the next
    // line turns into 270.
    const float degrees = glm::degrees(std::atan2(f.x, f.z));
    return degrees < 0 ? degrees + 360 : degrees;
}

// Gives each test a fresh world holding one root object. The members are initialised in the order
// they are declared, so world has to stay first: the engine, the object and its transform are all
// references obtained from it.
class GameUtilTransformTest : public testing::Test {
  protected:
    platform::World world;
    platform::TweenEngine& engine = platform::TweenEngine::Of(world);
    SceneObject& object = world.CreateObject("subject");
    Transform& t = object.GetTransform();

    // Sets the frame time without running a frame, so that a Lerp helper called next can be
    // checked on its own.
    void SetFrameTime(float dt) { world.GetTime().deltaTime = dt; }
    // Runs whole frames of the world, which is what moves the tweens along.
    void Step(int frames, float dt = 1.0f / 60) {
        for (int i = 0; i < frames; ++i)
            world.Step(dt);
    }
};

TEST_F(GameUtilTransformTest, LerpRotationCoversFrameTimeTimesSpeedOfTheWay) {
    // The share of the way is frame time times speed: 0.05 * 10 = 0.5, so 45 of the 90 degrees.
    SetFrameTime(0.05f);
    GameUtil::LerpRotation(t, Vec3{1, 0, 0}, 10);  // half way toward facing +X
    EXPECT_NEAR(AngleBetween(t.Rotation(), QuatFromEuler({0, 45, 0})), 0.0f, 0.01f);

    t.SetRotation(Quat{1, 0, 0, 0});
    GameUtil::LerpRotation(t, QuatFromEuler({0, 90, 0}), 100);  // factor 5, clamped to 1
    EXPECT_NEAR(AngleBetween(t.Rotation(), QuatFromEuler({0, 90, 0})), 0.0f, 0.01f);
    EXPECT_NEAR(glm::length(t.Rotation()), 1.0f, 1e-6f);

    // No time means no share of the way, so the rotation stays at 90 even though the new direction
    // is a different one.
    SetFrameTime(0);
    GameUtil::LerpRotation(t, Vec3{0, 0, -1}, 10);
    EXPECT_NEAR(AngleBetween(t.Rotation(), QuatFromEuler({0, 90, 0})), 0.0f, 0.01f);
}

TEST_F(GameUtilTransformTest, LerpRotationTurnsTheShortWayRound) {
    // Heading 170 to heading -170 (190) is 20 degrees; half of it is heading 180.
    SetFrameTime(0.05f);
    t.SetRotation(QuatFromEuler({0, 170, 0}));
    // The goal is negated on purpose: it is the same rotation, but its dot product with the start
    // is negative. Blending without flipping the sign would go the long way round, through heading
    // 0.
    GameUtil::LerpRotation(t, -QuatFromEuler({0, 190, 0}), 10);
    EXPECT_NEAR(Heading(t), 180.0f, 0.05f);
}

TEST_F(GameUtilTransformTest, LerpPositionAndScaleFollowAShareOfTheGap) {
    SetFrameTime(0.1f);
    t.SetPosition({0, 0, 0});
    // 0.1 * 2.5 = 0.25 of the gap, which is (2.5, 0, -5). The next call has a factor of 5 and must
    // stop at the goal rather than overshoot.
    GameUtil::LerpPosition(t, {10, 0, -20}, 2.5f);  // a quarter of the way
    ExpectNear(t.Position(), {2.5f, 0, -5});
    GameUtil::LerpPosition(t, {10, 0, -20}, 50);  // clamped: all the way
    ExpectNear(t.Position(), {10, 0, -20});

    t.SetLocalScale({1, 1, 1});
    // Half of each gap: x goes from 1 to 2 on its way to 3, z from 1 to 0.5 on its way to 0, and y
    // has no gap to close.
    GameUtil::LerpScale(t, {3, 1, 0}, 5);
    ExpectNear(t.LocalScale(), {2, 1, 0.5f});
}

TEST_F(GameUtilTransformTest, SpinTurnsWholeTurnsInEightTenthsOfASecondEasingInAndOut) {
    GameUtil::SpinY(t, 1);
    // 0.2 s of 0.8 s is a quarter, and the first half of the curve is 4 * t^3: 4 * 0.25^3 = 1/16,
    // or 22.5 degrees.
    Step(2, 0.1f);  // a quarter of the time: in-out cubic is at 1/16 of the way
    EXPECT_NEAR(Heading(t), 360.0f / 16, 0.05f);
    Step(2, 0.1f);
    EXPECT_NEAR(Heading(t), 180.0f, 0.05f);
    // Reaches 0.8 s. A whole turn ends in the pose it began with, so only the headings on the way
    // show that it turned at all.
    Step(4, 0.1f);
    EXPECT_NEAR(AngleBetween(t.Rotation(), Quat{1, 0, 0, 0}), 0.0f, 0.01f);
    Step(5, 0.1f);  // and stops there
    EXPECT_NEAR(AngleBetween(t.Rotation(), Quat{1, 0, 0, 0}), 0.0f, 0.01f);
}

TEST_F(GameUtilTransformTest, SpinsTurnAboutTheLocalAxisTheyName) {
    struct Case {
        // SpinX, SpinY and SpinZ share this signature, so one loop can run them all.
        TweenDescriptor& (*spin)(Transform&, float);
        Vec3 axis;
    };
    const Case cases[] = {
        {&GameUtil::SpinX, {1, 0, 0}}, {&GameUtil::SpinY, {0, 1, 0}}, {&GameUtil::SpinZ, {0, 0, 1}}};
    for (const Case& c : cases) {
        // Tilted first, so that a turn about the world axis would differ from the local one.
        const Quat start = QuatFromEuler({30, 0, 20});
        t.SetRotation(start);
        c.spin(t, 0.25f);  // a quarter turn
        // 50 frames of 1/60 s are about 0.83 s, just past the 0.8 s the spin lasts.
        Step(50);
        // The turn is multiplied on the right, which applies it about the object's own axis; on
        // the left it would be about the world's.
        const Quat expected = start * platform::AngleAxis(90, c.axis);
        EXPECT_NEAR(AngleBetween(t.Rotation(), expected), 0.0f, 0.01f) << c.axis.x << c.axis.y << c.axis.z;
    }
    // Settings chained on the returned descriptor take effect: two and a half turns in 0.2 s.
    t.SetRotation(Quat{1, 0, 0, 0});
    // 2.5 turns are 900 degrees, two full turns and 180 more. The duration is changed before any
    // frame has run, and the four steps of 0.05 s below cover it exactly.
    GameUtil::Spin(t, {0, 1, 0}, 2.5f).SetDuration(0.2f);
    Step(4, 0.05f);
    EXPECT_NEAR(Heading(t), 180.0f, 0.05f);
}

TEST_F(GameUtilTransformTest, AutoSpinYTurnsOnceEveryEightTenthsOfASecondAtConstantSpeed) {
    // 20 frames a second: 16 frames a turn, 22.5 degrees each, for several turns without a seam.
    GameUtil::AutoSpinY(t, 1);
    for (int frame = 1; frame <= 16 * 4; ++frame) {
        Step(1, 0.05f);
        // Wraps at a full turn: frame 17 gives 382.5, which is heading 22.5.
        const float expected = std::fmod(22.5f * static_cast<float>(frame), 360.0f);
        const float heading = Heading(t);
        // The remainder is the signed difference the short way round, so a heading of 359.98 where
        // 0 is expected counts as 0.02 off and not as nearly a full turn.
        const float error = std::fabs(std::remainder(heading - expected, 360.0f));
        ASSERT_LT(error, 0.05f) << "frame " << frame << " heading " << heading;
    }
}

TEST_F(GameUtilTransformTest, AutoSpinsRepeatForEverLinearly) {
    // No frame runs here; only the settings on the returned descriptors are read.
    for (auto spin : {&GameUtil::AutoSpinX, &GameUtil::AutoSpinY, &GameUtil::AutoSpinZ}) {
        TweenDescriptor& d = spin(t, 1);
        EXPECT_EQ(d.Ease(), platform::TweenEase::Linear);
        EXPECT_EQ(d.loopCount, -1);
        EXPECT_EQ(d.Duration(), 0.8f);
    }
}

TEST_F(GameUtilTransformTest, TweenLookAtTurnsLinearlyOverASecondTowardWhereTheTargetWasSeen) {
    t.SetPosition({0, 0, 0});
    t.SetRotation(Quat{1, 0, 0, 0});
    GameUtil::TweenLookAt(t, {5, 0, 0});
    // The goal was fixed at heading 90 when the tween was made. Seen from this new place the
    // target would lie at about 151.
    t.SetPosition({0, 0, 9});  // moving afterwards does not change the goal
    // Half of the second at constant speed gives half of the 90 degrees.
    Step(5, 0.1f);
    EXPECT_NEAR(Heading(t), 45.0f, 0.05f);
    Step(6, 0.1f);
    EXPECT_NEAR(Heading(t), 90.0f, 0.05f);
    EXPECT_NEAR(t.Forward().y, 0.0f, 1e-5f);
}

TEST_F(GameUtilTransformTest, CopyTakesBothPosesAndRestoreLocalPutsBackTheLocalOne) {
    SceneObject& parent = world.CreateObject("parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetRotation(QuatFromEuler({0, 90, 0}));
    t.SetParent(&parent.GetTransform(), false);
    t.SetLocalPosition({0, 0, 2});
    t.SetLocalRotation(QuatFromEuler({0, 10, 0}));
    t.SetLocalScale({2, 3, 4});

    const TransformData data = GameUtil::Copy(t);
    // The parent's quarter turn about Y carries local +Z to world +X, so 2 ahead of a parent at x
    // = 10 is x = 12. The headings add up to 90 + 10 = 100.
    ExpectNear(data.position, {12, 0, 0});
    EXPECT_NEAR(AngleBetween(data.rotation, QuatFromEuler({0, 100, 0})), 0.0f, 0.01f);
    EXPECT_EQ(data.localPosition, (Vec3{0, 0, 2}));
    EXPECT_EQ(data.localScale, (Vec3{2, 3, 4}));

    t.SetLocalPosition({7, 7, 7});
    t.SetLocalRotation(QuatFromEuler({45, 0, 0}));
    t.SetLocalScale({1, 1, 1});
    parent.GetTransform().SetPosition({-5, 0, 0});  // the world fields are not used
    GameUtil::RestoreLocal(t, data);
    EXPECT_EQ(t.LocalPosition(), (Vec3{0, 0, 2}));
    EXPECT_EQ(t.LocalRotation(), data.localRotation);
    EXPECT_EQ(t.LocalScale(), (Vec3{2, 3, 4}));
    // The local offset is again 2 along world X, now from the parent at -5. Restoring the world
    // position would have given 12.
    ExpectNear(t.Position(), {-3, 0, 0});
}

TEST_F(GameUtilTransformTest, SetAsChildResetsTheLocalPose) {
    SceneObject& holder = world.CreateObject("holder");
    holder.GetTransform().SetPosition({1, 2, 3});
    holder.GetTransform().SetLocalScale({2, 2, 2});
    // A pose that differs from the default in position, rotation and scale, so that each reset can
    // be seen.
    t.SetPosition({9, 9, 9});
    t.SetRotation(QuatFromEuler({0, 45, 0}));
    t.SetLocalScale({5, 5, 5});
    GameUtil::SetAsChild(object, holder.GetTransform());
    EXPECT_EQ(t.Parent(), &holder.GetTransform());
    EXPECT_EQ(t.LocalPosition(), (Vec3{0, 0, 0}));
    EXPECT_NEAR(AngleBetween(t.LocalRotation(), Quat{1, 0, 0, 0}), 0.0f, 1e-3f);
    EXPECT_EQ(t.LocalScale(), (Vec3{1, 1, 1}));
    // With no local offset the object sits exactly on the holder, whatever the holder's scale.
    ExpectNear(t.Position(), {1, 2, 3});
}

TEST_F(GameUtilTransformTest, DestroyAllChildrenWaitsForTheEndOfTheFrameInARunningWorld) {
    for (const char* name : {"a", "b", "c"})
        world.CreateObject(name, &t);
    GameUtil::DestroyAllChildren(t);
    // The children are still attached after the call, so code later in the same frame still meets
    // them.
    EXPECT_EQ(t.ChildCount(), 3);
    Step(1);
    EXPECT_EQ(t.ChildCount(), 0);
    EXPECT_NE(world.FindRoot("subject"), nullptr);
}

TEST_F(GameUtilTransformTest, DestroyAllChildrenOfATreeBeingBuiltIsImmediate) {
    SceneObject& root = world.CreateDormantObject("built");
    // The reference shows that the child is really destroyed and not just detached from its
    // parent.
    platform::Ref<SceneObject> child(world.CreateDormantObject("child", &root.GetTransform()));
    world.CreateDormantObject("other", &root.GetTransform());
    GameUtil::DestroyAllChildren(root.GetTransform());
    EXPECT_EQ(root.GetTransform().ChildCount(), 0);
    EXPECT_FALSE(child.IsAlive());
}

TEST_F(GameUtilTransformTest, ToLocalPosUsesTheParentsSpace) {
    SceneObject& parent = world.CreateObject("parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetRotation(QuatFromEuler({0, 90, 0}));
    parent.GetTransform().SetLocalScale({2, 2, 2});
    t.SetParent(&parent.GetTransform());
    t.SetLocalPosition({5, 5, 5});  // the transform's own pose does not matter
    // The point is (0, 0, 4) away from the parent. Under its quarter turn world +Z is local -X,
    // giving -4, and the scale of 2 halves that to -2.
    ExpectNear(GameUtil::ToLocalPos(t, {10, 0, 4}), {-2, 0, 0});
    // A root's parent space is the world.
    ExpectNear(GameUtil::ToLocalPos(parent.GetTransform(), {1, 2, 3}), {1, 2, 3});
}

TEST_F(GameUtilTransformTest, ScalingAboutAPivot) {
    struct Case {
        // The argument is a factor on the present scale when relative is set, and otherwise the
        // scale to end up with.
        Vec3 position, scale, pivot, argument;
        bool relative;
        Vec3 expectedPosition, expectedScale;
    };
    // Positions follow pivot + (position - pivot) * factor. In the second row x is 1 + 2 * 0.5 =
    // 2. The third row names the final scale, so its factors come from dividing by the old one:
    // 1/2, 4/2 and 2/2, and y becomes 1 - 1 * 2 = -1.
    const Case cases[] = {
        {{2, 0, 0}, {1, 1, 1}, {0, 0, 0}, {2, 3, 1}, true, {4, 0, 0}, {2, 3, 1}},
        {{3, 1, 0}, {2, 2, 2}, {1, 1, 1}, {0.5f, 2, 1}, true, {2, 1, 0}, {1, 4, 2}},
        {{3, 0, 0}, {2, 2, 2}, {1, 1, 1}, {1, 4, 2}, false, {2, -1, 0}, {1, 4, 2}},
        // No factor from a zero scale: that component of the position stays.
        {{3, 3, 3}, {0, 1, 1}, {1, 1, 1}, {5, 2, 1}, false, {3, 5, 3}, {5, 2, 1}},
    };
    // The rows share one transform, so each sets both position and scale first and depends on
    // nothing left by the row before.
    for (const Case& c : cases) {
        t.SetLocalPosition(c.position);
        t.SetLocalScale(c.scale);
        if (c.relative) {
            GameUtil::ScaleAroundRelative(t, c.pivot, c.argument);
        } else {
            GameUtil::ScaleAround(t, c.pivot, c.argument);
        }
        ExpectNear(t.LocalPosition(), c.expectedPosition);
        ExpectNear(t.LocalScale(), c.expectedScale);
    }
}

}  // namespace
}  // namespace sw::lib
