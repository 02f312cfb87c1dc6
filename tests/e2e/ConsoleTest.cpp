// Debug console lines given on the command line, with the autopilot playing: "reset" completes
// the level as paying the door does, and coins from "coin 50" are spent at once.

#include <algorithm>

#include "tests/e2e/Sugarworks.h"

namespace sw::e2e {
namespace {

TEST_F(Sugarworks, ResetCompletesTheLevelLikeTheDoor) {
    // A moment of play, to see the level's own keys in the save.
    ASSERT_EQ(RunForSummary({"run", "--seconds", "2"}, "first").value("levelIndex", -1), 0);
    std::set<std::string> levelOneKeys;
    for (const std::string& key : Keys())
        if (IsLevelKey(key)) levelOneKeys.insert(key);
    ASSERT_FALSE(levelOneKeys.empty());

    const Json reset = RunForSummary(
        {"run", "--autopilot", "--console", "reset", "--until", "level-complete", "--seconds", "60"},
        "reset");
    ASSERT_EQ(reset["levelsCompleted"].size(), 1u);
    EXPECT_EQ(reset["levelsCompleted"][0]["level"], 0);
    EXPECT_LT(reset["levelsCompleted"][0]["simSeconds"].get<double>(), 1) << "at once, not by play";
    EXPECT_EQ(reset["events"]["LevelComplete"], 1);
    EXPECT_EQ(reset["levelIndex"], 1) << "the exit flight loaded the next level";
    EXPECT_EQ(Stored("GameLauncher/LevelIndex"), 1);
    const std::set<std::string> keys = Keys();
    for (const std::string& key : levelOneKeys)
        EXPECT_EQ(keys.count(key), 0u) << key << " outlived its level";
    const std::vector<Json> lines = AnalyticsLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const Json& l) { return l["event"] == "level_finished"; }),
              1);
}

TEST_F(Sugarworks, CoinsFromTheConsoleAreSpentAtOnce) {
    // Without them the first coins are the chest's; with them the research is bought before the
    // chest has been opened.
    const Json played =
        RunForSummary({"run", "--autopilot", "--console", "coin 50", "--seconds", "8"}, "played");
    const Json research = FacilityOf(played, "ResearchFC");
    const Json chest = FacilityOf(played, "TreasureFC");
    ASSERT_TRUE(research.is_object() && chest.is_object());
    EXPECT_GE(research["mainData"]["level"].get<int>(), 1) << "the research was bought";
    EXPECT_EQ(chest["mainData"]["productAmount"], chest["mainData"]["productAmountMax"])
        << "the chest is still full";
    EXPECT_GE(played["events"]["FacilityUpgraded"].get<int>(), 1);

    FreshSave();
    const Json plain = RunForSummary({"run", "--autopilot", "--seconds", "8"}, "plain");
    EXPECT_LT(FacilityOf(plain, "TreasureFC")["mainData"]["productAmount"],
              FacilityOf(plain, "TreasureFC")["mainData"]["productAmountMax"])
        << "without the coins the chest comes first";
}

}  // namespace
}  // namespace sw::e2e
