// The two pauses are independent flags over the time scale; a frame pause ends on unscaled time
// and a new one restarts the wait; a time-scale tween writes the scale until the flags speak again.

#include <gtest/gtest.h>

#include "lib/camera/TimeScale.h"
#include "platform/core/FrameTime.h"
#include "tests/support/TestWorld.h"

namespace sw::lib {
namespace {

using platform::Time;

class TimeScaleTest : public ::testing::Test {
  protected:
    TimeScaleTest() {
        t.dt = 0.01f;
        TimeScale::ResetTimeScale();
    }
    ~TimeScaleTest() override { TimeScale::ResetTimeScale(); }
    test::TestWorld t;
};

TEST_F(TimeScaleTest, PauseAndRecoverSwitchBetweenZeroAndOne) {
    TimeScale::Pause();
    EXPECT_EQ(Time::TimeScale(), 0);
    t.Step(10);
    EXPECT_EQ(Time::TimeScale(), 0);
    TimeScale::Recover();
    EXPECT_EQ(Time::TimeScale(), 1);
}

TEST_F(TimeScaleTest, AFramePauseEndsAfterItsFixedStepsButNotAMainPause) {
    TimeScale::Pause();
    TimeScale::FramePause(3);  // 3 × 0.02 s unscaled
    t.StepSeconds(0.1);
    EXPECT_FALSE(TimeScale::framePause);
    EXPECT_EQ(Time::TimeScale(), 0);
    TimeScale::Recover();
    EXPECT_EQ(Time::TimeScale(), 1);
}

TEST_F(TimeScaleTest, AFramePauseAloneEndsOnItsOwn) {
    TimeScale::FramePause(3);
    EXPECT_EQ(Time::TimeScale(), 0);
    t.Step(4);
    EXPECT_EQ(Time::TimeScale(), 0);
    t.Step(4);
    EXPECT_EQ(Time::TimeScale(), 1);
}

TEST_F(TimeScaleTest, ASecondFramePauseRestartsTheWaitFromNow) {
    TimeScale::FramePause(5);  // 0.1 s
    t.Step(6);
    TimeScale::FramePause(5);
    t.Step(8);  // 0.14 s after the first: the first would have ended
    EXPECT_TRUE(TimeScale::framePause);
    EXPECT_EQ(Time::TimeScale(), 0);
    t.Step(4);
    EXPECT_FALSE(TimeScale::framePause);
    EXPECT_EQ(Time::TimeScale(), 1);
}

TEST_F(TimeScaleTest, RecoveringFromOnePauseKeepsTheOther) {
    TimeScale::FramePause(50);
    TimeScale::Pause();
    TimeScale::Recover();
    EXPECT_EQ(Time::TimeScale(), 0);
    TimeScale::ResetTimeScale();
    EXPECT_EQ(Time::TimeScale(), 1);
}

TEST_F(TimeScaleTest, ATweenWritesTheScaleUntilTheFlagsAreRecomputed) {
    TimeScale::Tween(1, 0.5f).SetIgnoreTimeScale(true);
    t.StepSeconds(1.1);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
    TimeScale::Recover();
    EXPECT_EQ(Time::TimeScale(), 1);
}

}  // namespace
}  // namespace sw::lib
