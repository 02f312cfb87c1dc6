/*
 * Runs the transform shortcuts on the owner's transform and compares where it ends up after enough
 * frames for the tween to finish. Relative moves take their target from the value at the call,
 * absolute ones replace it, and jumps and follows are controlled through a handle like other
 * tweens.
 */
#include "tests/support/Expect.h"
#include "tests/tween/TweenLayerTestWorld.h"

namespace sw::tween::test {
namespace {

using TransformShortcuts = TweenLayerTest;

using sw::test::ExpectNear;

TEST_F(TransformShortcuts, RelativeTargetsAreFixedAtTheCall) {
    Transform& t = owner.GetTransform();
    t.SetPosition({2, 0, 0});
    TweenExt::TweenPosBy(t, {0, 1, 0}, 1).SetDelay(0.2f);
    // Three frames are 0.05 s, well inside the 0.2 s delay. The target stays at {2, 0, 0} plus {0,
    // 1, 0}, whatever moves the object meanwhile.
    Step(3);
    t.SetPosition({7, 7, 7});  // moved by something else during the delay
    Step(90);
    ExpectNear(t.Position(), {2, 1, 0});
}

TEST_F(TransformShortcuts, ASecondRelativeMoveAddsToTheIntermediateValue) {
    Transform& t = owner.GetTransform();
    TweenID move;
    TweenExt::setTweenId(TweenExt::TweenPosByX(t, 1, 0.1f), move);
    Step(3);
    const float halfway = t.Position().x;
    // The new target is one past the position reached so far, and storing it cancels the first
    // move. The end is therefore halfway + 1, not 2.
    TweenExt::setTweenId(TweenExt::TweenPosByX(t, 1, 0.1f), move);
    Step(10);
    EXPECT_NEAR(t.Position().x, halfway + 1, 1e-4f);
}

TEST_F(TransformShortcuts, ScaleByMultipliesEachComponent) {
    Transform& t = owner.GetTransform();
    t.SetLocalScale({1, 2, 1});
    TweenExt::TweenScaleBy(t, 1.2f, 0.4f);
    Step(30);
    ExpectNear(t.LocalScale(), {1.2f, 2.4f, 1.2f});
}

TEST_F(TransformShortcuts, SettersAndTwoFloatMoves) {
    Transform& t = owner.GetTransform();
    t.SetPosition({1, 2, 3});
    TweenExt::SetPosY(t, 5);
    EXPECT_EQ(t.Position(), (Vec3{1, 5, 3}));
    TweenExt::SetLocalPosZ(t, -1);
    EXPECT_EQ(t.LocalPosition(), (Vec3{1, 5, -1}));
    // A two-float target leaves z alone, so the -1 set just before survives.
    TweenExt::TweenPos(t, Vec2{0, 0}, 0.1f);
    Step(10);
    ExpectNear(t.Position(), {0, 0, -1});
}

TEST_F(TransformShortcuts, JumpLandsOnTheTargetsXAndZAtTheStartingHeight) {
    Transform& t = owner.GetTransform();
    t.SetPosition({0, 1, 0});
    TweenID jump;
    TweenExt::setTweenId(TweenExt::TweenJump(t, {3, 9, 4}, 2, 0.5f), jump);
    EXPECT_FALSE(jump.isTweening());  // a sequence id names no tween
    Step(15);
    // 15 frames are 0.25 s of 0.5. The arc rises 2 above the starting height of 1, so its top is
    // near 3; the target's own y of 9 plays no part.
    EXPECT_GT(t.Position().y, 2.9f);  // the top of the arc, half way
    Step(15);
    ExpectNear(t.Position(), {3, 1, 4});
    // Cancelling through the handle stops all three moves.
    t.SetPosition({0, 0, 0});
    TweenExt::setTweenId(TweenExt::TweenJump(t, {3, 0, 3}, 2, 0.5f), jump);
    // Cancelled before any step, so the object must not have moved at all.
    engine.Cancel(jump);
    Step(40);
    ExpectNear(t.Position(), {0, 0, 0});
}

TEST_F(TransformShortcuts, AnglesRotateAroundAndFollow) {
    Transform& t = owner.GetTransform();
    TweenExt::TweenRotateAroundLocal(t, {0, 1, 0}, 90, 0.1f);
    Step(10);
    // A quarter turn about the y axis takes forward from +z to +x; the tween to angle 0 brings it
    // back.
    ExpectNear(t.Forward(), {1, 0, 0});
    TweenExt::TweenAngleY(t, 0, 0.1f);
    Step(10);
    ExpectNear(t.Forward(), {0, 0, 1});

    auto& target = world.CreateObject("target").GetTransform();
    target.SetPosition({0, 3, 0});
    TweenID follow;
    TweenExt::setTweenId(TweenExt::FollowSpring(t, target, platform::FollowProperty::Y, 0.2f, -1, 2, 0.5f),
                         follow);
    // 600 frames are 10 s, long enough to settle. The follow keeps running even so, and needs a
    // cancel to end.
    Step(600);
    EXPECT_NEAR(t.Position().y, 3.0f, 0.01f);
    EXPECT_TRUE(follow.isTweening());
}

}  // namespace
}  // namespace sw::tween::test
