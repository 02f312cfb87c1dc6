// Shakes: which axes move, when each starts, the shape of one pass, and that a shake always
// returns the object to where it rested, even when restarted halfway.

#include <gtest/gtest.h>

#include "lib/feedback/Vibrator.h"
#include "platform/core/FrameTime.h"
#include "platform/core/Transform.h"
#include "platform/tween_engine/TweenEase.h"
#include "tests/support/Expect.h"
#include "tests/support/TestWorld.h"

namespace sw::lib {
namespace {

using platform::Vec3;
using test::ExpectNear;

constexpr float NEAR = 1e-4f;
const Vec3 REST{1, 2, 3};

// A quarter of the default pass (0.06 s) per frame: each frame lands on a peak or a crossing of
// the shake curve.
constexpr float QUARTER_PASS = 0.015f;

class VibratorTest : public ::testing::Test {
  protected:
    VibratorTest() {
        t.dt = QUARTER_PASS;
        plant.GetTransform().SetLocalPosition(REST);
    }
    [[nodiscard]] Vec3 Local() const { return plant.GetTransform().LocalPosition(); }
    [[nodiscard]] bool AnyShaking() const {
        return vibrator.shakeTweenX.isTweening() || vibrator.shakeTweenY.isTweening() ||
               vibrator.shakeTweenZ.isTweening();
    }

    test::TestWorld t;
    platform::SceneObject& plant = t.world.CreateObject("Plant");
    Vibrator& vibrator = plant.AddComponent<Vibrator>();
};

// Set up from a scene, as the game's plants are.
TEST(Vibrator, AOneAxisShakeStartsAtOnceAndSwingsOutAndBack) {
    test::TestWorld t;
    t.dt = QUARTER_PASS;
    const platform::Status loaded =
        t.LoadScene(R"({"objects": [{"name": "Cane", "transform": {"position": [1, 2, 3]},
        "components": [{"type": "Vibrator", "_y": true, "shakeAmount": 0.5}]}]})");
    ASSERT_TRUE(loaded) << loaded.ErrorMessage();
    Vibrator& cane = *t.world.FindObjectOfType<Vibrator>();
    platform::Transform& tf = cane.GetTransform();
    cane.Shake();

    EXPECT_FALSE(cane.shakeTweenX.isTweening());
    EXPECT_FALSE(cane.shakeTweenZ.isTweening());
    const platform::TweenDescriptor* y = cane.shakeTweenY.tween();
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(y->Delay(), 0.0f);
    EXPECT_FLOAT_EQ(y->Duration(), 0.06f);
    EXPECT_EQ(y->Ease(), platform::TweenEase::Shake);
    EXPECT_EQ(y->TimeSource(), platform::TweenTimeSource::Unscaled);

    // Quarter by quarter through the four passes: out, rest, the other way, rest.
    const float swing[] = {0.5f, 0, -0.5f, 0};
    for (int frame = 0; frame < 16; ++frame) {
        SCOPED_TRACE(frame);
        t.Step();
        ExpectNear(tf.LocalPosition(), REST + Vec3{0, swing[frame % 4], 0});
    }
    t.Step();
    EXPECT_FALSE(cane.shakeTweenY.isTweening());
    ExpectNear(tf.LocalPosition(), REST);
}

TEST_F(VibratorTest, AxesStartAShareOfTheIntervalApart) {
    struct Case {
        bool x, y, z;
        float delayX, delayY, delayZ;  // -1: no tween on that axis
    } cases[] = {
        {true, true, true, 0, 0.02f, 0.04f},
        {true, false, true, 0, -1, 0.03f},
        {false, true, true, -1, 0, 0.03f},
        {false, false, true, -1, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << c.y << c.z);
        vibrator._x = c.x;
        vibrator._y = c.y;
        vibrator._z = c.z;
        vibrator.Shake();
        EXPECT_EQ(vibrator.axisCount, int{c.x} + int{c.y} + int{c.z});
        const std::pair<const tween::TweenID*, float> axes[] = {{&vibrator.shakeTweenX, c.delayX},
                                                                {&vibrator.shakeTweenY, c.delayY},
                                                                {&vibrator.shakeTweenZ, c.delayZ}};
        for (const auto& [handle, delay] : axes) {
            const platform::TweenDescriptor* running = handle->tween();
            if (delay < 0) {
                EXPECT_EQ(running, nullptr);
                continue;
            }
            ASSERT_NE(running, nullptr);
            EXPECT_FLOAT_EQ(running->Delay(), delay);
        }
        vibrator.Cancel();
    }
}

TEST_F(VibratorTest, AThreeAxisShakeWithTheDefaultsIsOverAfterTheLastAxisPasses) {
    t.dt = 0.01f;
    vibrator._x = vibrator._y = vibrator._z = true;
    vibrator.Shake();
    t.Step(27);
    EXPECT_FALSE(vibrator.shakeTweenX.isTweening());
    EXPECT_FALSE(vibrator.shakeTweenY.isTweening());
    EXPECT_TRUE(vibrator.shakeTweenZ.isTweening());
    t.Step(2);
    EXPECT_FALSE(AnyShaking());
    ExpectNear(Local(), REST);
}

TEST_F(VibratorTest, ShakingAgainMidwayEndsTheRunningShakeAtRest) {
    // After one frame X is at its peak while Y and Z still wait: both states must come back to
    // rest, or the new shake would swing about an offset position.
    vibrator._x = vibrator._y = vibrator._z = true;
    vibrator.Shake();
    t.Step();
    ASSERT_NEAR(Local().x, REST.x + 0.2f, NEAR);
    const tween::TweenID oldX = vibrator.shakeTweenX;
    const tween::TweenID oldZ = vibrator.shakeTweenZ;

    vibrator.Shake();
    ExpectNear(Local(), REST);
    EXPECT_FALSE(oldX.isTweening());
    EXPECT_FALSE(oldZ.isTweening());
    EXPECT_TRUE(vibrator.shakeTweenX.isTweening());

    t.Step();
    EXPECT_NEAR(Local().x, REST.x + 0.2f, NEAR);
    t.StepSeconds(0.5);
    EXPECT_FALSE(AnyShaking());
    ExpectNear(Local(), REST);
}

TEST_F(VibratorTest, WithNoAxisEnabledAShakeOnlyEndsTheRunningOne) {
    vibrator._x = true;
    vibrator.Shake();
    t.Step();
    vibrator._x = false;
    vibrator.Shake();
    EXPECT_FALSE(AnyShaking());
    EXPECT_EQ(vibrator.axisCount, 0);
    ExpectNear(Local(), REST);
    t.Step(4);
    ExpectNear(Local(), REST);
}

TEST_F(VibratorTest, IgnoringTheTimeScaleKeepsTheShakeGoingWhilePaused) {
    struct Case {
        bool ignoreTimescale;
        float expectedOffset;
    } cases[] = {{true, 0.2f}, {false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ignoreTimescale);
        platform::Time::SetTimeScale(0);
        vibrator._x = true;
        vibrator.ignoreTimescale = c.ignoreTimescale;
        vibrator.Shake();
        t.Step();
        EXPECT_NEAR(Local().x, REST.x + c.expectedOffset, NEAR);
        vibrator.Cancel();
    }
}

}  // namespace
}  // namespace sw::lib
