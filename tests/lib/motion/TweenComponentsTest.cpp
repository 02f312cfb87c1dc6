// The move and spin components a scene sets up: replaying, loops, axes.

#include <gtest/gtest.h>

#include <cmath>

#include "lib/motion/TweenPosition.h"
#include "lib/motion/TweenRotation.h"
#include "tests/lib/motion/MotionTestUtil.h"
#include "tests/support/TestWorld.h"

namespace sw::lib {
namespace {

using platform::Vec3;
using test::ExpectNear;

class TweenComponentsTest : public ::testing::Test {
  protected:
    sw::test::TestWorld t;
    platform::SceneObject& object = t.world.CreateObject("Mover");
    platform::Transform& tf = object.GetTransform();
};

TEST_F(TweenComponentsTest, AMoveStartsByItselfAndASecondPlayAddsTheOffsetAgain) {
    tf.SetPosition({2, 0, 0});
    auto& move = object.AddComponent<TweenPosition>();
    move.offset = {0, 1, 0};
    t.StepSeconds(0.5);  // half way
    EXPECT_NEAR(tf.Position().y, 0.5f, 0.05f);
    move.Play();  // the first jumps to its target, the second starts from there
    EXPECT_NEAR(tf.Position().y, 1.0f, 1e-5f);
    t.StepSeconds(1.1);
    ExpectNear(tf.Position(), {2, 2, 0}, 1e-5f);
    EXPECT_TRUE(move.moveTween.isNotTweening());
}

TEST_F(TweenComponentsTest, ALocalMoveFollowsTheParent) {
    platform::SceneObject& parent = t.world.CreateObject("Parent");
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    tf.SetParent(&parent.GetTransform(), false);
    auto& move = object.AddComponent<TweenPosition>();
    move.offset = {0, 0, 1};
    move.local = true;
    t.StepSeconds(1.1);
    ExpectNear(tf.LocalPosition(), {0, 0, 1}, 1e-5f);
    ExpectNear(tf.Position(), {1, 0, 0}, 1e-5f);  // the parent's forward is world +x
}

TEST_F(TweenComponentsTest, AnEndlessBobStopsAtItsStartAfterCancelLoop) {
    auto& move = object.AddComponent<TweenPosition>();
    move.offset = {0, 2, 0};
    move.loop = true;
    move.loopPingPong = 0;
    t.StepSeconds(5.25);  // still bobbing after more than two round trips
    EXPECT_TRUE(move.moveTween.isTweening());
    move.CancelLoop();
    t.StepSeconds(2.1);  // at most two more legs
    EXPECT_TRUE(move.moveTween.isNotTweening());
    ExpectNear(tf.Position(), {0, 0, 0}, 1e-4f);
}

TEST_F(TweenComponentsTest, ResetSkipsAndCancelStopsWhereItIs) {
    auto& move = object.AddComponent<TweenPosition>();
    move.offset = {4, 0, 0};
    t.StepSeconds(0.25);
    move.Cancel();
    const float stopped = tf.Position().x;
    EXPECT_GT(stopped, 0.5f);
    EXPECT_LT(stopped, 1.5f);
    t.StepSeconds(0.5);
    EXPECT_EQ(tf.Position().x, stopped);

    move.Play();
    t.StepSeconds(0.25);
    move.Reset();
    EXPECT_NEAR(tf.Position().x, stopped + 4, 1e-5f);
}

TEST_F(TweenComponentsTest, ASpinNormalisesItsAxisAndTurnsAboutIt) {
    auto& spin = object.AddComponent<TweenRotation>();
    spin.axis = {0, 2, 0};
    spin.amount = 0.5f;  // half a turn
    spin.time = 1;
    t.StepSeconds(0.5);
    ExpectNear(spin.axis, {0, 1, 0}, 0);
    ExpectNear(tf.Forward(), {1, 0, 0}, 1e-3f);  // a quarter turn about up, linear
    t.StepSeconds(0.6);
    ExpectNear(tf.Forward(), {0, 0, -1}, 1e-4f);
    ExpectNear(tf.Up(), {0, 1, 0}, 1e-4f);
}

// A repeat plays the same turn again from where the spin began (a whole number of turns is
// seamless); a replay first finishes the running turn and turns on from there.
TEST_F(TweenComponentsTest, ARepeatStartsTheTurnOverAndAReplayGoesOnFromItsEnd) {
    auto& spin = object.AddComponent<TweenRotation>();
    spin.axis = {1, 0, 0};
    spin.amount = 0.25f;
    spin.loopType = TweenRotation::LoopType::Repeat;
    const float half = std::sqrt(0.5f);
    t.StepSeconds(1.5);  // half way through the second play: 45 degrees, not 135
    EXPECT_TRUE(spin.spinTween.isTweening());
    ExpectNear(tf.Forward(), {0, -half, half}, 0.03f);
    spin.Play();
    t.StepSeconds(0.5);  // 90 from the skipped turn, then half of the new one
    ExpectNear(tf.Forward(), {0, -half, -half}, 0.03f);
}

}  // namespace
}  // namespace sw::lib
