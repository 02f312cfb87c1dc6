// When in the frame constraints are evaluated: after the tweening engine has moved sources and
// changed weights, before LateUpdate readers (cameras, followers) look at the result.

#include <gtest/gtest.h>

#include "platform/constraints/PositionConstraint.h"
#include "platform/tween_engine/TweenEngine.h"
#include "tests/platform/constraints/ConstraintTestUtil.h"
#include "tests/support/TestWorld.h"

namespace sw::platform {
namespace {

using test::ExpectNear;
using test::MakeAt;
using test::Mover;

// Records where another object is when LateUpdate runs.
class LateReader : public Behaviour {
  public:
    // Must be assigned before the first step, since LateUpdate reads through it without a check.
    Ref<Transform> watched;
    Vec3 seen{0, 0, 0};
    void LateUpdate() override { seen = watched->Position(); }
};

// Members are initialised in the order they are declared, so the world has to stay first: the
// engine and both objects are made from it. With a single source and no offset, the follower
// should land exactly on the source.
class ConstraintTiming : public ::testing::Test {
  protected:
    sw::test::TestWorld t;
    TweenEngine& engine = TweenEngine::Of(t.world);
    Transform& source = MakeAt(t.world, "Source", {0, 0, 0});
    Transform& follower = MakeAt(t.world, "Follower", {0, 0, 0});
    PositionConstraint& constraint = follower.GetSceneObject().AddComponent<PositionConstraint>();

    void SetUp() override {
        constraint.AddSource({source, 1});
        constraint.locked = true;
        constraint.constraintActive = true;
    }
};

// The follower is compared with the source's actual position, so the test holds for any easing
// curve. A constraint evaluated before the tween would trail by a frame. The tween takes 30
// frames; the other 5 check that the follower stays at the end.
TEST_F(ConstraintTiming, ASourceMovedByATweenIsFollowedInTheSameFrame) {
    engine.TransformTween(source.GetSceneObject(), TweenKind::Position, {6, 0, 0}, 0.5f);
    for (int frame = 1; frame <= 35; ++frame) {
        SCOPED_TRACE(frame);
        t.Step();
        ExpectNear(follower.Position(), source.Position());
    }
    ExpectNear(follower.Position(), {6, 0, 0});
}

TEST_F(ConstraintTiming, AWeightTweenedThisFrameIsUsedThisFrame) {
    source.SetPosition({10, 0, 0});
    constraint.weight = 0;
    // Starts below zero, so the assertion in the loop fails if the tween's callback has not run by
    // the end of a step.
    float tweened = -1;
    engine.Value(Ref<SceneObject>(follower.GetSceneObject()), 0.0f, 1.0f, 0.5f).SetOnUpdate([&](float w) {
        constraint.weight = w;
        tweened = w;
    });
    for (int frame = 1; frame <= 30; ++frame) {
        t.Step();
        ASSERT_GT(tweened, 0);
        // Resting at x = 0 with the source at x = 10, the follower sits at 10 times the weight:
        // 0.3 gives 3. A weight applied one frame late would show up here.
        EXPECT_NEAR(follower.Position().x, 10 * tweened, 1e-4f) << "frame " << frame;
    }
    EXPECT_NEAR(follower.Position().x, 10, 1e-4f);
}

// Mover advances the source in Update and the reader looks in LateUpdate, so frame 3 must read x =
// 3. A constraint evaluated after the reader would give 2.
TEST_F(ConstraintTiming, LateUpdateSeesThisFramesConstrainedPosition) {
    source.GetSceneObject().AddComponent<Mover>().step = {1, 0, 0};
    LateReader& reader = t.world.CreateObject("Camera").AddComponent<LateReader>();
    reader.watched = Ref<Transform>(follower);
    for (int frame = 1; frame <= 5; ++frame) {
        t.Step();
        ExpectNear(reader.seen, {static_cast<float>(frame), 0, 0});
    }
}

}  // namespace
}  // namespace sw::platform
