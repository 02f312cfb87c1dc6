#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/flow/SaveKeys.h"
#include "game/player/AbilityData.h"
#include "game/player/PlayerAbilities.h"
#include "platform/core/Log.h"
#include "tests/support/TestWorld.h"

namespace sw::game {
namespace {

// Rows by their unlock levels only.
std::vector<AbilityData> Table(const std::vector<std::int32_t>& unlockLevels) {
    std::vector<AbilityData> table;
    for (const std::int32_t level : unlockLevels)
        table.push_back({level, static_cast<float>(table.size())});
    return table;
}

// What play does to a row: one search per level the source gains, in order.
std::int32_t Play(const std::vector<AbilityData>& table, std::int32_t row, std::int32_t firstLevel,
                  std::int32_t lastLevel) {
    for (std::int32_t level = firstLevel + 1; level <= lastLevel; ++level) {
        if (const auto found = FindUnlockedRow(table, row, level)) row = *found;
    }
    return row;
}

// The tables of the shipped levels, and one whose rows repeat out of order.
const std::vector<std::vector<std::int32_t>> TABLES = {
    {0, 1, 2, 3},
    {0, 1, 3},
    {0, 1, 2, 1, 2},
    {0, 1, 3, 1, 3},
    {0, 1, 2, 3, 1, 2, 3},
    {0, 2, 1, 2, 1},
    {0, 1, 2, 3, 1, 2, 3, 1, 2, 3},
};

// Whatever row a level starts from and however far its source has gone, the rows play leaves are
// left as they are: no save written by play is changed by the catch-up.
TEST(AbilityCatchUp, EveryRowPlayReachesIsLeftAsItIs) {
    for (const auto& unlockLevels : TABLES) {
        const std::vector<AbilityData> table = Table(unlockLevels);
        for (std::int32_t start = 0; start < std::ssize(table); ++start) {
            for (std::int32_t firstLevel = 0; firstLevel <= 2; ++firstLevel) {
                for (std::int32_t level = firstLevel; level <= 5; ++level) {
                    const std::int32_t played = Play(table, start, firstLevel, level);
                    EXPECT_EQ(CatchUpRow(table, played, firstLevel, level), played)
                        << "table " << ::testing::PrintToString(unlockLevels) << ", start row " << start
                        << ", levels " << firstLevel << " to " << level;
                }
            }
        }
    }
}

struct Lag {
    std::vector<std::int32_t> unlockLevels;
    std::int32_t savedRow;     // the abilities' save
    std::int32_t sourceLevel;  // the facility's save, written later
    std::int32_t expected;
};

class AbilityLag : public ::testing::TestWithParam<Lag> {};

// A row saved before the upgrades its facility's saved level went through reaches the row those
// upgrades would have raised it to.
TEST_P(AbilityLag, ARowBehindItsSourceCatchesUp) {
    const Lag& lag = GetParam();
    EXPECT_EQ(CatchUpRow(Table(lag.unlockLevels), lag.savedRow, 0, lag.sourceLevel), lag.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, AbilityLag,
                         ::testing::Values(
                             // The first level's stack count and movement at research 3.
                             Lag{{0, 1, 2, 3}, 2, 3, 3}, Lag{{0, 1, 2, 3}, 0, 3, 3}, Lag{{0, 1, 3}, 1, 3, 2},
                             Lag{{0, 1, 3}, 0, 2, 1},
                             // A later level: the row carried in was raised once here before the save.
                             Lag{{0, 1, 2, 3, 1, 2, 3}, 4, 3, 6},
                             // A row past the table, or an empty table: nothing to catch up with.
                             Lag{{0, 1, 2}, 5, 2, 5}, Lag{{}, 0, 3, 0}));

// The first level as an older build left it after a crash: research at 3 in the file, the
// abilities still at the rows of research 1. The level starts with the rows research 3 gives.
TEST(AbilityCatchUp, AShippedLevelLoadedWithAbilitiesBehindItsResearchStartsCaughtUp) {
    const platform::LogCapture logs;
    test::TestWorld t(SW_SOURCE_ASSETS);
    t.saves.SaveJson(std::string(SaveKeys::FACILITY_PREFIX) + "476e03e6-2907-51ba-88f3-fce6519962f2",
                     nlohmann::json{{"mainData", {{"level", 3}}}});
    t.saves.SaveJson(SaveKeys::STACK_COUNT_LEVEL, 1);
    t.saves.SaveJson(SaveKeys::MOVEMENT_LEVEL, 1);
    ASSERT_TRUE(t.LoadBuildIndex(1));
    const PlayerAbilities* abilities = PlayerAbilities::instance.Get();
    ASSERT_NE(abilities, nullptr);
    EXPECT_EQ(abilities->stackCountLevel, 3);
    EXPECT_EQ(abilities->movementLevel, 2);
    EXPECT_EQ(abilities->farmToolLevel, 0) << "the field is at its first level";
    EXPECT_TRUE(logs.Contains("'PlayerAbilities/STACKCOUNT' is 1, behind its facility's level 3; using 3"));

    t.world.SendApplicationPause(true);
    EXPECT_EQ(t.saves.LoadInt(SaveKeys::STACK_COUNT_LEVEL, -1), 3);
    EXPECT_EQ(t.saves.LoadInt(SaveKeys::MOVEMENT_LEVEL, -1), 2);
}

// The same file written by play (abilities saved with the upgrade) loads as it stands.
TEST(AbilityCatchUp, AShippedLevelSavedByPlayLoadsItsAbilitiesAsTheyStand) {
    const platform::LogCapture logs;
    test::TestWorld t(SW_SOURCE_ASSETS);
    t.saves.SaveJson(std::string(SaveKeys::FACILITY_PREFIX) + "476e03e6-2907-51ba-88f3-fce6519962f2",
                     nlohmann::json{{"mainData", {{"level", 2}}}});
    t.saves.SaveJson(SaveKeys::STACK_COUNT_LEVEL, 2);
    t.saves.SaveJson(SaveKeys::MOVEMENT_LEVEL, 1);
    ASSERT_TRUE(t.LoadBuildIndex(1));
    const PlayerAbilities* abilities = PlayerAbilities::instance.Get();
    ASSERT_NE(abilities, nullptr);
    EXPECT_EQ(abilities->stackCountLevel, 2);
    EXPECT_EQ(abilities->movementLevel, 1);
    EXPECT_FALSE(logs.Contains("behind its facility's level"));
}

}  // namespace
}  // namespace sw::game
