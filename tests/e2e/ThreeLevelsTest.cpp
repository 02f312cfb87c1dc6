// The whole game through the real executable: the autopilot completes the three levels in a row,
// and after the third the last level is played again from its start.

#include <algorithm>

#include "tests/e2e/Sugarworks.h"

namespace sw::e2e {
namespace {

TEST_F(Sugarworks, AutopilotCompletesTheThreeLevelsThenTheLastIsReplayed) {
    const Json run = RunForSummary(
        {"run", "--autopilot", "--until", "levels:3", "--seconds", "7200", "--seed", "3"}, "run");
    ASSERT_EQ(run["levelsCompleted"].size(), 3u) << run.dump(2);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(run["levelsCompleted"][i]["level"], i);
    EXPECT_TRUE(run["until"]["reached"].get<bool>());

    // The third level again, fresh: its index stays, its wallet is the scene's, nothing is built.
    EXPECT_EQ(run["levelIndex"], 2);
    EXPECT_EQ(run["scene"]["name"], "level3");
    EXPECT_EQ(Stored("GameLauncher/LevelIndex"), 2);
    for (const auto& [kind, count] : run["wallet"].items())
        EXPECT_EQ(count, 0) << kind;
    for (const Json& facility : run["facilities"])
        EXPECT_EQ(facility["mainData"]["level"], 0) << facility["name"];

    // Each level reported its start and its finish, and the replay its start.
    const std::vector<Json> lines = AnalyticsLines();
    const auto count = [&](const char* event) {
        return std::count_if(lines.begin(), lines.end(), [&](const Json& l) { return l["event"] == event; });
    };
    EXPECT_EQ(count("level_started"), 4);
    EXPECT_EQ(count("level_finished"), 3);
}

}  // namespace
}  // namespace sw::e2e
