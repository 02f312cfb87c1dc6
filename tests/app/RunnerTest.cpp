// The headless runner with the autopilot on the small two-level build (tests/fixtures/autopilot):
// --until, the summary's report of the levels and the game, the exit status of a run that falls
// short, and runs that repeat exactly.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Cli.h"
#include "app/Runner.h"
#include "platform/core/Log.h"
#include "tests/support/TestWorld.h"

namespace sw::app {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Checks the parser of the goal text on its own, then plays the small build and reads the JSON
// summary that comes back. The fixture gives each test a folder of its own and common options with
// a fixed seed and start time; a test adds a goal or a time limit, calls Run and compares fields
// of the summary. The last test also goes through Main, where a missed goal has to show in the
// exit status.
TEST(ParseUntil, LevelCompleteOrACountOfLevels) {
    struct Case {
        const char* text;
        std::optional<int> levels;
    };
    // nullopt marks a refused text: a zero or negative count, no digits, letters after the digits
    // and a count of eight nines are all refused, while level-complete means the same as levels:1.
    for (const Case& c :
         {Case{"level-complete", 1}, Case{"levels:1", 1}, Case{"levels:3", 3}, Case{"levels:0", std::nullopt},
          Case{"levels:", std::nullopt}, Case{"levels:-2", std::nullopt}, Case{"levels:2x", std::nullopt},
          Case{"levels:99999999", std::nullopt}, Case{"level", std::nullopt}, Case{"", std::nullopt}}) {
        const std::optional<RunUntil> until = ParseUntil(c.text);
        EXPECT_EQ(until.has_value(), c.levels.has_value()) << c.text;
        // Both sides need a value before they are read; a mismatch has already failed in the check
        // above.
        if (until && c.levels) {
            EXPECT_EQ(until->levels, *c.levels) << c.text;
            EXPECT_FALSE(until->toLastLevel);
        }
    }
}

class AutopilotRun : public testing::Test {
  protected:
    // The process id and the test's name keep runs side by side out of each other's saves.
    // GoogleTest sets the current test before it constructs the fixture, so the name is already
    // there for this initializer.
    fs::path dir =
        fs::temp_directory_path() / ("sw-run-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    [[nodiscard]] RunOptions Options(const std::string& save) const {
        RunOptions options;
        options.assets = test::FixturesDir() / "autopilot";
        options.saveFile = dir / save;
        options.autopilot = true;
        options.seed = 4;
        options.startTime = 1'700'000'000;
        return options;
    }
    // A failed run is recorded as a test failure with its message and gives back a null Json; it
    // does not stop the calling test by itself.
    static Json Run(const RunOptions& options) {
        const platform::LogCapture quiet;
        platform::Result<Json> result = RunHeadless(options);
        EXPECT_TRUE(result) << (result ? "" : result.ErrorMessage());
        return result ? result.Value() : Json();
    }
};

TEST_F(AutopilotRun, UntilTwoLevelsReportsEachLevelAndTheGame) {
    RunOptions options = Options("two.db");
    options.until = RunUntil{2, false};
    const Json s = Run(options);

    ASSERT_EQ(s["levelsCompleted"].size(), 2u) << s.dump(2);
    EXPECT_EQ(s["levelsCompleted"][0]["level"], 0);
    EXPECT_EQ(s["levelsCompleted"][1]["level"], 1);
    const double first = s["levelsCompleted"][0]["simSeconds"];
    const double second = s["levelsCompleted"][1]["simSeconds"];
    EXPECT_GT(first, 10);
    EXPECT_GT(second, 10);
    // atSimSeconds runs from the start of the whole run and simSeconds from the level's own load,
    // so the second completion has to lie later than the two durations added up.
    EXPECT_GT(s["levelsCompleted"][1]["atSimSeconds"].get<double>(), first + second)
        << "the second counts from its load";
    // The whole object is compared, so a key too many fails as well as a wrong value.
    EXPECT_EQ(s["until"], (Json{{"levels", 2}, {"completed", 2}, {"reached", true}}));
    EXPECT_FALSE(UntilMissed(s));

    // The last level is played again, and the run ended once it was running.
    EXPECT_EQ(s["levelIndex"], 1);
    EXPECT_LT(s["simSeconds"].get<double>(), s["levelsCompleted"][1]["atSimSeconds"].get<double>() + 5);
    EXPECT_EQ(s["events"]["LevelComplete"], 2);
    EXPECT_GE(s["events"]["FacilityUpgraded"].get<int>(), 3) << "three research steps at least";
    // Three starts against two finishes: the first level, the second, and the second once more,
    // which the run leaves unfinished.
    EXPECT_EQ(s["analytics"], (Json{{"levelStarted", 3}, {"levelFinished", 2}}));
    EXPECT_TRUE(s["tutorial"].is_null()) << "the second level has none";
    EXPECT_FALSE(s["levelSequence"]["isFirstTimeEnteringLevel"].is_null());
    EXPECT_GT(s["peakRssKiB"].get<long>(), 0);

    // Every facility of the replayed level, hidden ones too, in the registry's order.
    std::vector<std::string> names;
    for (const Json& facility : s["facilities"]) {
        names.push_back(facility["name"]);
        EXPECT_TRUE(facility["mainData"].contains("upgradeReqAmount"));
        EXPECT_TRUE(facility["guid"].get<std::string>().starts_with("a0700002-")) << "the second level's";
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Chest", "Field", "Research", "Factory", "Market", "Door"}));
    EXPECT_EQ(s["facilities"][4]["visible"], false) << "the replay's market waits for its research again";
}

TEST_F(AutopilotRun, TheSameSeedAndStartRepeatTheRun) {
    RunOptions options = Options("a.db");
    options.seconds = 90;
    Json first = Run(options);
    // A save file of its own lets the second run start from nothing, as the first did, and not
    // from what that one left in a.db.
    options.saveFile = dir / "b.db";
    Json second = Run(options);
    // These three fields measure the machine and not the simulation, so they may differ between
    // equal runs; the rest has to match exactly. The loop goes over pointers because a braced list
    // of the objects would hold copies, and erase would leave the originals as they were.
    for (Json* s : {&first, &second}) {
        for (const char* wall : {"wallSeconds", "simPerWall", "peakRssKiB"})
            s->erase(wall);
    }
    EXPECT_EQ(first, second);
    EXPECT_EQ(first["seed"], 4);
    EXPECT_EQ(first["clockStart"], 1'700'000'000);
}

TEST_F(AutopilotRun, ARunThatEndsBeforeItsGoalSaysSo) {
    RunOptions options = Options("short.db");
    options.until = RunUntil{1, false};
    // Too short on purpose: the run to two levels expects more than 10 simulated seconds for the
    // first level alone.
    options.seconds = 5;
    const Json s = Run(options);
    EXPECT_EQ(s["until"]["reached"], false);
    const std::optional<std::string> missed = UntilMissed(s);
    ASSERT_TRUE(missed);
    EXPECT_NE(missed->find("0 of 1 levels"), std::string::npos) << *missed;

    // The command line turns that into a failure, after writing the summary.
    const fs::path summary = dir / "summary.json";
    std::vector<std::string> args = {"sugarworks",
                                     "run",
                                     "--autopilot",
                                     "--until",
                                     "level-complete",
                                     "--seconds",
                                     "5",
                                     "--summary",
                                     summary.string(),
                                     "--save",
                                     (dir / "cli.db").string(),
                                     "--assets",
                                     (test::FixturesDir() / "autopilot").string()};
    // The pointers lead into the strings of args, so args must not change or go away until Main
    // has returned.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    testing::internal::CaptureStderr();
    EXPECT_EQ(Main(static_cast<int>(argv.size()), argv.data()), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("levels completed"), std::string::npos) << err;
    EXPECT_TRUE(fs::exists(summary));
}

}  // namespace
}  // namespace sw::app
