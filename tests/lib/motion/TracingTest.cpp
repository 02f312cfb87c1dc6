/*
 * Checks Tracing, which glides one object onto another and then keeps it there. Tracing::To works
 * through a PositionConstraint on the follower whose weight is tweened, so the position runs from
 * where the follower was to the source and tracks it from then on. The tests step the world and
 * compare positions part way and at the end.
 */
#include <gtest/gtest.h>

#include "lib/motion/Tracing.h"
#include "platform/constraints/PositionConstraint.h"
#include "tests/lib/motion/MotionTestUtil.h"
#include "tests/support/TestWorld.h"

namespace sw::lib {
namespace {

using platform::PositionConstraint;
using platform::SceneObject;
using platform::Transform;
using platform::TweenEase;
using platform::Vec3;
using test::ExpectNear;
using test::MakeAt;

class TracingTest : public ::testing::Test {
  protected:
    sw::test::TestWorld t;
    Transform& follower = MakeAt(t.world, "Copy", {0, 2, 0});
    Transform& source = MakeAt(t.world, "Target", {8, 2, 0});
};

TEST_F(TracingTest, GlidesStraightOntoTheSourceAndStaysAttached) {
    Tracing::To(follower, source);
    t.Step(15);  // half of the default 0.5 s, linear
    ExpectNear(follower.Position(), {4, 2, 0});
    t.Step(20);
    ExpectNear(follower.Position(), {8, 2, 0});

    source.GetSceneObject().AddComponent<test::Mover>().step = {0, 0.5f, 0};
    for (int frame = 0; frame < 5; ++frame) {
        t.Step();
        // Compared in the same frame as the move: a follower one frame late would be 0.5 behind.
        ExpectNear(follower.Position(), source.Position());
    }
}

TEST_F(TracingTest, CallersMayChangeDurationAndEase) {
    Tracing::To(follower, source).SetDuration(1.0f).SetEase(TweenEase::InCubic);
    t.Step(30);
    // Half of the second has passed, and 0.5 cubed is 0.125, so x has covered 1 of its 8.
    ExpectNear(follower.Position(), {8 * 0.125f, 2, 0}, 1e-3f);
    t.Step(31);
    ExpectNear(follower.Position(), {8, 2, 0});
}

TEST_F(TracingTest, ASecondGlideReusesTheComponentsAndStartsFromWhereTheObjectIs) {
    Tracing::To(follower, source);
    t.Step(40);
    Transform& other = MakeAt(t.world, "Other", {8, 2, 10});
    Tracing::To(follower, other);
    t.Step(15);
    ExpectNear(follower.Position(), {8, 2, 5});
    SceneObject& object = follower.GetSceneObject();
    EXPECT_EQ(object.GetComponents<Tracing>().size(), 1u);
    EXPECT_EQ(object.GetComponents<PositionConstraint>().size(), 1u);
    // The first source has to be gone, or the constraint would blend the two targets.
    EXPECT_EQ(object.GetComponent<PositionConstraint>()->SourceCount(), 1);
}

TEST_F(TracingTest, TheGlideEndsSilentlyWithTheObject) {
    Tracing::To(follower, source);
    t.Step(5);
    t.world.Destroy(&follower.GetSceneObject());
    t.Step(40);  // the weight tween must not write into the destroyed constraint (sanitizers)
    EXPECT_EQ(t.world.FindRoot("Copy"), nullptr);
}

}  // namespace
}  // namespace sw::lib
