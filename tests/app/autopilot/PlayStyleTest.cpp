// The two play styles on the small test level: the human pace takes longer over the same level,
// repeats for a seed and differs between seeds; the names parse both ways.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/Runner.h"
#include "app/autopilot/PlayStyle.h"
#include "platform/core/Log.h"
#include "tests/support/TestWorld.h"

namespace sw::app {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Round-trips the style names, then plays the fixture level inside the test process to compare
// paces. Each call to Play builds fresh options around a style, a seed and a save file and returns
// the run's JSON summary, from which LevelSeconds takes the figure compared. Assets and start time
// stay the same, so a difference in time comes down to style or seed.
TEST(PlayStyleNames, ParseAndName) {
    for (const PlayStyle style : {PlayStyle::Efficient, PlayStyle::Human})
        EXPECT_EQ(ParsePlayStyle(PlayStyleName(style)), style);
    EXPECT_FALSE(ParsePlayStyle("lazy"));
    EXPECT_FALSE(ParsePlayStyle(""));
}

class PlayStyles : public testing::Test {
  protected:
    // The process id and test name keep this folder apart from those of tests running alongside,
    // since TearDown deletes it whole.
    fs::path dir =
        fs::temp_directory_path() / ("sw-style-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    // The simulated seconds the first level took, and the run's summary.
    Json Play(PlayStyle style, std::uint32_t seed, const std::string& save) const {
        RunOptions options;
        options.assets = test::FixturesDir() / "autopilot";
        options.saveFile = dir / save;
        options.autopilot = true;
        options.style = style;
        options.seed = seed;
        options.startTime = 1'700'000'000;
        options.until = RunUntil{1, false};
        const platform::LogCapture quiet;
        platform::Result<Json> result = RunHeadless(options);
        EXPECT_TRUE(result) << (result ? "" : result.ErrorMessage());
        return result ? result.Value() : Json();
    }
    static double LevelSeconds(const Json& summary) {
        // The null summary of a failed run contains no key, so it too gives -1, which the test's
        // checks for a positive time reject.
        if (!summary.contains("levelsCompleted") || summary["levelsCompleted"].empty()) return -1;
        return summary["levelsCompleted"][0]["simSeconds"];
    }
};

TEST_F(PlayStyles, TheHumanPaceFinishesTheLevelLaterAndRepeatsForASeed) {
    // Each run gets its own save file, so none goes on from the progress of another.
    const Json efficient = Play(PlayStyle::Efficient, 3, "e.db");
    const Json human = Play(PlayStyle::Human, 3, "h.db");
    const Json again = Play(PlayStyle::Human, 3, "h2.db");
    const Json other = Play(PlayStyle::Human, 4, "h3.db");
    ASSERT_GT(LevelSeconds(efficient), 0);
    ASSERT_GT(LevelSeconds(human), 0) << "the human pace still finishes the level";
    // The margin is strict: with an efficient time of 40, a human time of 45 fails and 45.1
    // passes.
    EXPECT_GT(LevelSeconds(human), LevelSeconds(efficient) + 5);
    EXPECT_EQ(human["autopilot"]["style"], "human");
    EXPECT_EQ(efficient["autopilot"]["style"], "efficient");
    EXPECT_EQ(LevelSeconds(again), LevelSeconds(human));
    EXPECT_EQ(again["frames"], human["frames"]);
    EXPECT_NE(LevelSeconds(other), LevelSeconds(human)) << "another seed, another player";
}

}  // namespace
}  // namespace sw::app
