// The pitch climbs with each request, stops at the top, and falls back to the bottom only after a
// full quiet pause, counted in unscaled time.

#include <gtest/gtest.h>

#include <vector>

#include "lib/feedback/RisingPitch.h"
#include "platform/core/FrameTime.h"
#include "tests/support/TestWorld.h"

namespace sw::lib {
namespace {

class RisingPitchTest : public ::testing::Test {
  protected:
    RisingPitchTest() { t.dt = 0.1f; }
    // Adds the component and lets it start.
    RisingPitch& Started(platform::Vec2 range = {1, 2}, float increasement = 0.1f) {
        RisingPitch& rising = t.world.CreateObject("Pops").AddComponent<RisingPitch>();
        rising.pitchRange = range;
        rising.increasement = increasement;
        t.Step();
        return rising;
    }
    static std::vector<float> Requests(RisingPitch& rising, int count) {
        std::vector<float> pitches;
        for (int i = 0; i < count; ++i)
            pitches.push_back(rising.newPitch());
        return pitches;
    }
    static void ExpectPitches(const std::vector<float>& actual, const std::vector<float>& expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i)
            EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "request " << i + 1;
    }

    test::TestWorld t;
};

TEST_F(RisingPitchTest, QuickRequestsClimbToTheTopAndStayThere) {
    struct Case {
        platform::Vec2 range;
        float increasement;
        std::vector<float> expected;
    } cases[] = {
        {{1, 2}, 0.1f, {1.0f, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f, 1.7f, 1.8f, 1.9f, 2.0f, 2.0f, 2.0f}},
        // The top is reached exactly even when the steps do not divide the range.
        {{1, 1.25f}, 0.1f, {1.0f, 1.1f, 1.2f, 1.25f, 1.25f}},
        // The first request hands out the bottom of the range, whatever `pitch` held before.
        {{0.5f, 1.5f}, 0.25f, {0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 1.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.range.x << ".." << c.range.y);
        RisingPitch& rising = Started(c.range, c.increasement);
        ExpectPitches(Requests(rising, static_cast<int>(c.expected.size())), c.expected);
    }
}

TEST_F(RisingPitchTest, AQuietPauseOfTheResetDelayDropsToTheBottom) {
    RisingPitch& rising = Started();
    ExpectPitches(Requests(rising, 3), {1.0f, 1.1f, 1.2f});
    t.StepSeconds(0.9);
    EXPECT_NEAR(rising.newPitch(), 1.3f, 1e-5f);
    t.StepSeconds(1.0);
    ExpectPitches(Requests(rising, 2), {1.0f, 1.1f});
}

TEST_F(RisingPitchTest, EachRequestRestartsTheQuietPause) {
    // Requests 0.6 s apart: the pause never reaches a second although the run lasts longer.
    RisingPitch& rising = Started();
    std::vector<float> pitches;
    for (int i = 0; i < 4; ++i) {
        pitches.push_back(rising.newPitch());
        t.StepSeconds(0.6);
    }
    ExpectPitches(pitches, {1.0f, 1.1f, 1.2f, 1.3f});
}

TEST_F(RisingPitchTest, TheFallBackHappensWhileTheGameIsPaused) {
    RisingPitch& rising = Started();
    ExpectPitches(Requests(rising, 4), {1.0f, 1.1f, 1.2f, 1.3f});
    platform::Time::SetTimeScale(0);
    t.StepSeconds(1.05);
    EXPECT_FLOAT_EQ(rising.pitch, 1.0f);
}

}  // namespace
}  // namespace sw::lib
