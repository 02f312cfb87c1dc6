// The first level from a fresh save, played by the autopilot through the real executable: it is
// completed in time, the next level loads, and the level's keys go while the abilities stay; a
// game stopped halfway carries on where it was.

#include <algorithm>

#include "tests/e2e/Sugarworks.h"

namespace sw::e2e {
namespace {

constexpr double LEVEL_ONE_LIMIT_SECONDS = 15 * 60;

TEST_F(Sugarworks, FreshSaveCompletesLevelOneInFifteenMinutesAndLoadsLevelTwo) {
    // A first stretch, to see the level's own keys in the save.
    const Json first = RunForSummary({"run", "--autopilot", "--seconds", "30", "--seed", "11"}, "first");
    ASSERT_EQ(first.value("levelIndex", -1), 0);
    std::set<std::string> levelOneKeys;
    for (const std::string& key : Keys())
        if (IsLevelKey(key)) levelOneKeys.insert(key);
    for (const char* prefix : {"PlayerRes/", "Facility/", "Tutorial/", "LevelSequence/"}) {
        EXPECT_TRUE(std::any_of(levelOneKeys.begin(), levelOneKeys.end(),
                                [&](const std::string& key) { return key.rfind(prefix, 0) == 0; }))
            << "the first level saved no " << prefix << " key";
    }

    const Json rest = RunForSummary({"run", "--autopilot", "--until", "level-complete", "--seconds",
                                     std::to_string(LEVEL_ONE_LIMIT_SECONDS), "--seed", "11"},
                                    "rest");
    ASSERT_EQ(rest["levelsCompleted"].size(), 1u) << rest.dump(2);
    const Json& completed = rest["levelsCompleted"][0];
    EXPECT_EQ(completed["level"], 0);
    EXPECT_LE(first["simSeconds"].get<double>() + completed["simSeconds"].get<double>(),
              LEVEL_ONE_LIMIT_SECONDS);
    EXPECT_EQ(rest["levelIndex"], 1) << "the second level loaded";
    EXPECT_EQ(rest["scene"]["name"], "level2");
    EXPECT_EQ(Stored("GameLauncher/LevelIndex"), 1);

    // The first level's facility, wallet, tutorial and entry-flight keys are gone; the abilities
    // hold the levels the research and the field reached.
    const std::set<std::string> keys = Keys();
    for (const std::string& key : levelOneKeys)
        EXPECT_EQ(keys.count(key), 0u) << key << " outlived its level";
    const Json& abilities = rest["abilities"];
    EXPECT_GT(abilities["stackCountLevel"].get<int>(), 0) << "the research raised the stack";
    EXPECT_EQ(Stored("PlayerAbilities/STACKCOUNT"), abilities["stackCountLevel"]);
    EXPECT_EQ(Stored("PlayerAbilities/MOVEMENT"), abilities["movementLevel"]);
    EXPECT_EQ(Stored("PlayerAbilities/FARMTOOL"), abilities["farmToolLevel"]);

    // One start and one finish for the first level, the finish scoring the coins carried then;
    // the second level's entry reports its own start.
    const std::vector<Json> lines = AnalyticsLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "level_started");
    EXPECT_EQ(lines[1]["event"], "level_finished");
    EXPECT_EQ(lines[1]["score"].get<double>(), completed["coins"].get<double>());
    EXPECT_EQ(lines[2]["event"], "level_started");
}

TEST_F(Sugarworks, RestartInTheMiddleOfLevelOneCarriesOn) {
    const Json before = RunForSummary({"run", "--autopilot", "--seconds", "100", "--seed", "5"}, "before");
    ASSERT_EQ(before.value("levelIndex", -1), 0);
    ASSERT_GT(before["tutorial"]["step"].get<int>(), 0) << "the tutorial has moved on";
    ASSERT_TRUE(before["levelsCompleted"].empty());

    // Restarted on the clock of the first start, so that no time has passed for any record: what
    // the level shows on its first frame is what the last run left.
    const Json after = RunForSummary(
        {"run", "--frames", "3", "--start-time", std::to_string(before["clockStart"].get<long long>())},
        "after");
    ASSERT_EQ(after.value("levelIndex", -1), 0);
    EXPECT_EQ(after["wallet"], before["wallet"]);
    EXPECT_EQ(after["tutorial"]["step"], before["tutorial"]["step"]);
    ASSERT_EQ(after["facilities"].size(), before["facilities"].size());
    for (std::size_t i = 0; i < before["facilities"].size(); ++i) {
        const Json& was = before["facilities"][i];
        const Json& is = after["facilities"][i];
        // The stamps are the moment of the quit's save, which comes after the summary is taken.
        Json wasData = was["mainData"];
        Json isData = is["mainData"];
        wasData.erase("timestamp");
        isData.erase("timestamp");
        EXPECT_EQ(isData, wasData) << was["name"];
        EXPECT_EQ(is["visible"], was["visible"]) << was["name"];
    }
    // No entry flight and no second start report.
    EXPECT_FALSE(after["levelSequence"]["isFirstTimeEnteringLevel"].get<bool>());
    EXPECT_EQ(after["analytics"]["levelStarted"], 0);
    const std::vector<Json> lines = AnalyticsLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "level_started");
}

}  // namespace
}  // namespace sw::e2e
