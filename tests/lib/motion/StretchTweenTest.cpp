/*
 * Checks StretchTween, which scales one axis and lets the others give way so that the product of
 * the three scales stays the same, and TweenStretch, the component that plays such a stretch from
 * a to b. Both work from a scale recorded beforehand, not from the one found when a tween starts.
 * The tests step a world and compare the cube's local scale. Those that play the component set it
 * up through Pulse and let a frame pass before Play.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "lib/motion/StretchTween.h"
#include "lib/motion/TweenStretch.h"
#include "tests/lib/motion/MotionTestUtil.h"
#include "tests/support/TestWorld.h"

namespace sw::lib {
namespace {

using platform::Vec3;
using test::ExpectNear;

class StretchTest : public ::testing::Test {
  protected:
    sw::test::TestWorld t;
    platform::SceneObject& cube = t.world.CreateObject("Cube");
};

TEST_F(StretchTest, ALockedAxisKeepsItsValue) {
    StretchTween stretch = StretchTween::LockY();
    stretch.BindTo(cube);
    ASSERT_NE(stretch.TweenToX(2), nullptr);
    t.StepSeconds(1.1);
    // From a scale of 1, x doubles while y is locked, so z has to halve to keep the product at 1.
    ExpectNear(cube.GetTransform().LocalScale(), {2, 1, 0.5f}, 1e-5f);
}

TEST_F(StretchTest, TheLockPicksThePairThatSparesIt) {
    using A = StretchAxis;
    // The arguments are the stretched axis and the locked one. The result names the stretched axis
    // first and then the one that gives way; a lock on the stretched axis itself, or no lock,
    // leaves a plain single-axis stretch.
    EXPECT_EQ(StretchTween::AxisFor(A::X, A::Y), A::XZ);
    EXPECT_EQ(StretchTween::AxisFor(A::X, A::Z), A::XY);
    EXPECT_EQ(StretchTween::AxisFor(A::Y, A::X), A::YZ);
    EXPECT_EQ(StretchTween::AxisFor(A::Y, A::Z), A::YX);
    EXPECT_EQ(StretchTween::AxisFor(A::Z, A::X), A::ZY);
    EXPECT_EQ(StretchTween::AxisFor(A::Z, A::Y), A::ZX);
    EXPECT_EQ(StretchTween::AxisFor(A::Z, A::Z), A::Z);
    EXPECT_EQ(StretchTween::AxisFor(A::Y, A::NONE), A::Y);
}

TEST_F(StretchTest, AnUnboundStretchStartsNothing) {
    StretchTween stretch;
    EXPECT_EQ(stretch.TweenByY(2), nullptr);
    EXPECT_EQ(stretch.Recover(), nullptr);
    stretch.BindTo(cube);
    // Destroy leaves the stretch as if it had never been bound, so a tween asked for afterwards is
    // null.
    stretch.Destroy();
    EXPECT_EQ(stretch.TweenToZ(2), nullptr);
}

TEST_F(StretchTest, ByStretchesFromTheRecordedScaleAndRecoverGoesBack) {
    StretchTween stretch;
    stretch.BindTo(cube);
    // Set after BindTo, so this is not the recorded scale. The stretch ends at 1 * 4 with sides of
    // 1 / sqrt(4) = 0.5, where a base of 3 would take y to 12.
    cube.GetTransform().SetLocalScale({3, 3, 3});
    stretch.TweenByY(4)->SetDuration(0.2f);
    t.StepSeconds(0.3);
    ExpectNear(cube.GetTransform().LocalScale(), {0.5f, 4, 0.5f}, 1e-5f);
    stretch.Recover();
    t.StepSeconds(0.2);
    ExpectNear(cube.GetTransform().LocalScale(), {1, 1, 1}, 1e-5f);
}

// Adds a linear half-second pulse along y without playing it. In both types used here a is an
// absolute y scale. b is absolute for A_To_B but a multiple of the recorded scale for A_By_B, so
// there a b of 1 returns to where the object began.
TweenStretch& Pulse(platform::SceneObject& object, TweenStretch::Type type, float a, float b) {
    auto& pulse = object.AddComponent<TweenStretch>();
    pulse.stretchAxis = TweenStretch::Axis3::Y;
    pulse.type = type;
    pulse.a = a;
    pulse.b = b;
    pulse.time = 0.5f;
    pulse.easeType = platform::TweenEase::Linear;
    return pulse;
}

TEST_F(StretchTest, AToBJumpsToAThenTweensToB) {
    TweenStretch& pulse = Pulse(cube, TweenStretch::Type::A_To_B, 3, 1);
    t.Step();
    pulse.Play();
    const float side = 1 / std::sqrt(3.0f);
    ExpectNear(cube.GetTransform().LocalScale(), {side, 3, side}, 1e-5f);
    t.StepSeconds(0.6);
    ExpectNear(cube.GetTransform().LocalScale(), {1, 1, 1}, 1e-5f);
    EXPECT_TRUE(pulse.mainTween.isNotTweening());
}

TEST_F(StretchTest, ALockMakesThePulseAPair) {
    // Set before the component is added, so this is the scale the pulse works from: a of 4 doubles
    // y, and z halves in return.
    cube.GetTransform().SetLocalScale({1, 2, 1});
    TweenStretch& pulse = Pulse(cube, TweenStretch::Type::A_By_B, 4, 1);
    pulse.lockAxis = TweenStretch::AxisLock::X;
    t.Step();
    pulse.Play();
    ExpectNear(cube.GetTransform().LocalScale(), {1, 4, 0.5f}, 1e-5f);  // x kept, z alone gives way
    t.StepSeconds(0.6);
    ExpectNear(cube.GetTransform().LocalScale(), {1, 2, 1}, 1e-5f);
}

// Replaying while a pulse runs restarts from the recorded scale: plays never stack.
TEST_F(StretchTest, PlayingAgainRestartsFromTheRecordedScale) {
    cube.GetTransform().SetLocalScale({2, 2, 2});
    TweenStretch& pulse = Pulse(cube, TweenStretch::Type::A_By_B, 4, 1);
    t.Step();
    pulse.Play();
    t.Step(10);
    const int first = pulse.mainTween.unwrapValue();
    pulse.Play();
    EXPECT_NE(pulse.mainTween.unwrapValue(), first);
    // y doubles from 2 to 4, so the two sides are each divided by sqrt(2), and 2 / sqrt(2) is
    // sqrt(2).
    ExpectNear(cube.GetTransform().LocalScale(), {std::sqrt(2.0f), 4, std::sqrt(2.0f)}, 1e-5f);
    t.Step(10);
    pulse.Play();
    t.StepSeconds(0.6);
    // b of 1 multiplies the recorded 2. Had a replay recorded the stretched scale it met, the
    // pulse would end somewhere else.
    ExpectNear(cube.GetTransform().LocalScale(), {2, 2, 2}, 1e-5f);
    ExpectNear(pulse.orgScale, {2, 2, 2}, 0);
}

TEST_F(StretchTest, CancelPutsTheRecordedScaleBackAndSkipJumpsToTheEnd) {
    TweenStretch& pulse = Pulse(cube, TweenStretch::Type::A_To_B, 3, 2);
    t.Step();
    pulse.Play();
    t.Step(5);
    pulse.Cancel();
    ExpectNear(cube.GetTransform().LocalScale(), {1, 1, 1}, 0);
    t.Step(5);
    ExpectNear(cube.GetTransform().LocalScale(), {1, 1, 1}, 0);  // nothing runs on

    pulse.Play();
    t.Step(5);
    pulse.Skip();
    const float side = 1 / std::sqrt(2.0f);
    // Skip lands on b, here 2, and not on the recorded scale that Cancel restores.
    ExpectNear(cube.GetTransform().LocalScale(), {side, 2, side}, 1e-5f);
    EXPECT_TRUE(pulse.mainTween.isNotTweening());
}

TEST_F(StretchTest, ALockOnTheStretchedAxisGivesWay) {
    auto& pulse = cube.AddComponent<TweenStretch>();
    pulse.stretchAxis = TweenStretch::Axis3::X;
    pulse.lockAxis = TweenStretch::AxisLock::X;  // the lock was the one edited
    pulse.OnValidate();
    EXPECT_EQ(pulse.stretchAxis, TweenStretch::Axis3::Y);
    // With x locked and y stretched, z is the axis left to give way.
    EXPECT_EQ(pulse.tweenAxis, StretchAxis::YZ);

    // Goes on from the state the first call left, with the lock still on x. This time the stretch
    // axis wins and the lock is dropped.
    pulse.stretchAxis = TweenStretch::Axis3::X;  // now the stretch axis is edited onto the lock
    pulse.OnValidate();
    EXPECT_EQ(pulse.lockAxis, TweenStretch::AxisLock::NONE);
    EXPECT_EQ(pulse.tweenAxis, StretchAxis::X);
}

}  // namespace
}  // namespace sw::lib
