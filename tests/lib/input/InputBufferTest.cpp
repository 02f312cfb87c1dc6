/*
 * Tests a flag that stays set for a limited time after StartBuffer and is then cleared by a tween.
 * The tests check the flag together with the tween handle, as ending one without the other would
 * leave a stale timer or a buffer that never runs out.
 */
#include <gtest/gtest.h>

#include "lib/input/InputBuffer.h"
#include "platform/core/FrameTime.h"
#include "platform/core/SceneObject.h"
#include "tests/support/TestWorld.h"

namespace sw::lib {
namespace {

class InputBufferTest : public ::testing::Test {
  protected:
    void SetUp() override { buffer = &t.world.CreateObject("Buffer").AddComponent<InputBuffer>(); }
    test::TestWorld t;
    InputBuffer* buffer = nullptr;
};

TEST_F(InputBufferTest, ASecondStartKeepsTheBufferForItsFullDurationAlsoWhilePaused) {
    platform::Time::SetTimeScale(0);
    buffer->StartBuffer();
    t.StepSeconds(0.3);
    buffer->StartBuffer();
    // Only 0.4 s after the second start, so the flag must still be set: the restart replaces the
    // first timer. The next step brings it to 0.55 s, past the duration. The time scale is 0
    // throughout, so the timer has to run on unscaled time.
    t.StepSeconds(0.4);  // 0.7 s after the first start
    EXPECT_TRUE(buffer->hasBuffer);
    t.StepSeconds(0.15);
    EXPECT_FALSE(buffer->hasBuffer);
    EXPECT_TRUE(buffer->bufferTween.isNotTweening());
}

TEST_F(InputBufferTest, ResetEndsTheBufferAndItsTimer) {
    buffer->StartBuffer();
    t.Step();
    ASSERT_TRUE(buffer->bufferTween.isTweening());
    buffer->ResetBuffer();
    EXPECT_FALSE(buffer->hasBuffer);
    EXPECT_TRUE(buffer->bufferTween.isNotTweening());
}

TEST_F(InputBufferTest, TheDurationIsTheScenes) {
    ASSERT_TRUE(t.LoadScene(
        R"({"objects": [{"name": "B", "components": [{"type": "InputBuffer", "bufferDuration": 0.1}]}]})"));
    InputBuffer& fromScene = *t.world.FindRoot("B")->GetComponent<InputBuffer>();
    fromScene.StartBuffer();
    // 0.05 s is within the configured 0.1 s, and 0.15 s is beyond it.
    t.StepSeconds(0.05);
    EXPECT_TRUE(fromScene.hasBuffer);
    t.StepSeconds(0.1);
    EXPECT_FALSE(fromScene.hasBuffer);
}

TEST_F(InputBufferTest, ABufferRemovedFromItsObjectBeforeItsTimeLeavesTheObjectSound) {
    // Taken before the buffer is destroyed, because buffer must not be used after that.
    platform::SceneObject& object = buffer->GetSceneObject();
    buffer->StartBuffer();
    t.world.Destroy(*buffer);
    t.StepSeconds(0.6);  // past the pending reset, which must not reach the removed buffer
    EXPECT_EQ(object.GetComponent<InputBuffer>(), nullptr);
    EXPECT_TRUE(object.IsActiveSelf());
}

}  // namespace
}  // namespace sw::lib
