/*
 * These tests check the short squash or stretch that StackPulse plays on the carried stack's
 * scale. Play() adds the component to the stack's object and sets the height at once; stepping the
 * world brings the scale back to rest. A second call during a pulse does nothing.
 */
#include <gtest/gtest.h>

#include "game/player/PlayerResourceStack.h"
#include "game/player/StackPulse.h"
#include "platform/core/SceneObject.h"
#include "platform/tween_engine/TweenEngine.h"
#include "tests/support/Expect.h"
#include "tests/support/TestWorld.h"

namespace sw::game {
namespace {

using platform::Vec3;

class StackPulseTest : public ::testing::Test {
  protected:
    test::TestWorld t;
    platform::SceneObject& object = t.world.CreateObject("Stack");
    PlayerResourceStack& stack = object.AddComponent<PlayerResourceStack>();

    void SetUp() override {
        // An uneven rest scale shows that the pulse works relative to it: the volume to keep is 2
        // * 1 * 2 = 4, not 1.
        object.GetTransform().SetLocalScale({2, 1, 2});
        t.Step();
    }
};

TEST_F(StackPulseTest, APulseKeepsTheVolumeAndEndsAtTheRestScale) {
    StackPulse::Play(stack, PICKUP_SQUASH);
    const StackPulse* pulse = object.GetComponent<StackPulse>();
    ASSERT_NE(pulse, nullptr);
    EXPECT_NEAR(object.GetTransform().LocalScale().y, PICKUP_SQUASH, 1e-6f);
    while (pulse->IsPulsing()) {
        const Vec3 s = object.GetTransform().LocalScale();
        EXPECT_NEAR(s.x * s.y * s.z, 4.0f, 1e-5f);
        t.Step();
    }
    // The tolerance is zero because any remainder would add up over repeated pulses.
    sw::test::ExpectNear(object.GetTransform().LocalScale(), {2, 1, 2}, 0);
    EXPECT_LT(t.world.GetTime().time, 0.5);
}

// The game's timers run in the tweening engine's slot order, so a pulse must not take a slot.
TEST_F(StackPulseTest, APulseRunsNoTweenAndARunningOneIsNotRestarted) {
    platform::TweenEngine& engine = platform::TweenEngine::Of(t.world);
    const int before = engine.LiveTweenCount();
    StackPulse::Play(stack, PAYMENT_STRETCH);
    t.Step(3);
    // The height is read in the middle of the pulse, where a restart would make it jump.
    const float partWay = object.GetTransform().LocalScale().y;
    StackPulse::Play(stack, PICKUP_SQUASH);  // ignored: the first goes on
    EXPECT_EQ(object.GetTransform().LocalScale().y, partWay);
    EXPECT_EQ(engine.LiveTweenCount(), before);
}

}  // namespace
}  // namespace sw::game
