/*
 * Plants values outside their range in the save store, loads a level on top of them, and checks
 * that each is clamped or dropped with a single log line naming its key. The order matters
 * throughout: the value is stored first, log capture starts next, and then the scene loads and
 * reads the store. The parameterised cases go on to save through IdleGameManager and read the same
 * key again, so they check what is written back rather than what is held in memory. Two further
 * tests cover a record with members that are not saved and the launcher's level index.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "game/economy/Facility.h"
#include "game/flow/GameLauncher.h"
#include "game/flow/IdleGameManager.h"
#include "game/flow/LoadedValue.h"
#include "game/flow/SaveKeys.h"
#include "platform/core/Log.h"
#include "tests/game/economy/RecordingFacility.h"
#include "tests/support/TestWorld.h"

namespace sw::game {
namespace {

using Json = nlohmann::json;

constexpr std::int64_t INT32_HIGHEST = std::numeric_limits<std::int32_t>::max();
// The part after the slash must equal the guid of the matching object in LEVEL (a1 wallet, a2
// factory, a3 tutorial). If the two drift apart, the planted value sits under a key that no
// component reads, and the cases fail for want of a warning.
constexpr const char* WALLET_KEY = "PlayerRes/00000000-0000-4000-8000-0000000000a1";
constexpr const char* FACTORY_KEY = "Facility/00000000-0000-4000-8000-0000000000a2";
constexpr const char* TUTORIAL_KEY = "Tutorial/00000000-0000-4000-8000-0000000000a3";

// Every saving participant the clamps touch: a wallet of coins and sugar, a facility on the
// four-row facility/sheet.json, abilities with three rows each and a tutorial (skipped, so that
// it needs no spots).
constexpr const char* LEVEL = R"({"objects": [
  {"name": "GameManager", "components": [{"type": "IdleGameManager"}], "children": [
    {"name": "Wallet", "guid": "00000000-0000-4000-8000-0000000000a1",
     "components": [{"type": "PlayerRes", "saveResources": {"Coin": 7, "RawSugar": 2}}]},
    {"name": "Facilities", "components": [{"type": "FacilitiesManager", "facilities": ["Factory"]}]}]},
  {"name": "Factory", "guid": "00000000-0000-4000-8000-0000000000a2",
   "components": [{"type": "RecordingFacility", "dataSheet": "asset:facility/sheet.json"}]},
  {"name": "Abilities", "components": [{"type": "PlayerAbilities",
    "farmToolData": [{"unlockLevel": 0, "value": 1}, {"unlockLevel": 1, "value": 2}, {"unlockLevel": 2, "value": 3}],
    "movementData": [{"unlockLevel": 0, "value": 4}, {"unlockLevel": 1, "value": 5}, {"unlockLevel": 2, "value": 6}],
    "stackCountData": [{"unlockLevel": 0, "value": 10}, {"unlockLevel": 1, "value": 20}, {"unlockLevel": 2, "value": 30}]}]},
  {"name": "Tutorial", "guid": "00000000-0000-4000-8000-0000000000a3",
   "components": [{"type": "Tutorial", "skipTutorial": true}]}
]})";

// A facility record in range but for the one field a case overrides.
Json Record(const char* field, Json value) {
    Json record = {{"level", 1},
                   {"timestamp", 0},
                   {"creationDate", 0},
                   {"rawMatAmount", 3},
                   {"rawMatAmountMax", 15},
                   {"rawMatAmountPerCycle", 2},
                   {"productAmount", 4},
                   {"productAmountMax", 30},
                   {"productAmountPerCycle", 2},
                   {"productionCycle", 1.5},
                   {"upgradeReqAmount", 8}};
    // Overwrites the default when the field is already listed above, so Record("level", 999)
    // differs from a good record in that one number and can cause one warning at most.
    record[field] = std::move(value);
    // The record is nested under "mainData", which is why the pointers of the facility cases start
    // with /mainData.
    return {{"mainData", record}};
}

// One stored value and what must be found under the same key after the level has loaded and saved
// again. The name becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores.
struct OutOfRangeCase {
    const char* name;
    std::string key;
    Json stored;
    // Where the value sits in what the level saves; empty for a plain integer.
    std::string pointer;
    // What the level saves there; nullopt when the value must not come back at all.
    std::optional<std::int64_t> savedBack;
};

class OutOfRange : public testing::TestWithParam<OutOfRangeCase> {};

TEST_P(OutOfRange, IsBroughtIntoRangeWithOneWarningAndSavedBackSo) {
    const OutOfRangeCase& c = GetParam();
    // Must come before the scene loads, because LEVEL asks for this component by its type name.
    sw::game::test::RecordingFacility::Register();
    sw::test::TestWorld t;
    ASSERT_TRUE(t.saves.SaveJson(c.key, c.stored));

    // Capture begins after the value is planted, so that the lines counted come from the load and
    // the frames that follow it.
    platform::LogCapture log;
    ASSERT_TRUE(t.LoadScene(LEVEL));
    t.Step(3);  // a few frames: nothing may warn again
    // Counts lines that are warnings and also name the key. The same bad value warned about again
    // in a later frame would raise the count to 2 and fail the case.
    int warnings = 0;
    for (const auto& line : log.Lines())
        warnings += line.level == platform::LogLevel::Warning && line.text.find(c.key) != std::string::npos;
    EXPECT_EQ(warnings, 1) << "one warning naming the key";

    ASSERT_NE(IdleGameManager::instance.Get(), nullptr);
    // Writes the values now held by the level over the planted ones. Without this the read below
    // would return the bad value just as the test stored it.
    IdleGameManager::instance->Save();
    const std::optional<Json> saved = t.saves.LoadJson(c.key);
    ASSERT_TRUE(saved.has_value());
    // For a plain integer the pointer addresses the whole document, so integers and members of a
    // record go through the same checks below.
    const Json::json_pointer at(c.pointer);
    // Tests whether an expectation exists, not its value: an expected 0 still counts as present
    // and goes on to the comparison, while nullopt demands that the member is gone.
    if (!c.savedBack) {
        EXPECT_FALSE(saved->contains(at)) << saved->dump();
        return;
    }
    ASSERT_TRUE(saved->contains(at)) << saved->dump();
    EXPECT_EQ((*saved)[at], *c.savedBack);
}

const std::string STACK = std::string(SaveKeys::STACK_COUNT_LEVEL);
const std::string MOVEMENT = std::string(SaveKeys::MOVEMENT_LEVEL);
const std::string FARM_TOOL = std::string(SaveKeys::FARM_TOOL_LEVEL);

// Upper limits follow from LEVEL: three ability rows make 2 the last level, so 999 becomes 2, and
// the four-row sheet makes 3 the last facility level. Negative values come back as 0. Counts stop
// at LoadedValue::MAX_COUNT, which must lie below INT32_HIGHEST, or the cases at the integer limit
// would give no warning. The largest unsigned 64-bit number would turn into -1 if it were read as
// signed and end up as 0, so expecting MAX_COUNT there proves that it is still seen as large.
INSTANTIATE_TEST_SUITE_P(
    Saves, OutOfRange,
    testing::Values(
        OutOfRangeCase{"AbilityFarPastItsTable", STACK, 999, "", 2},
        OutOfRangeCase{"NegativeAbility", MOVEMENT, -1, "", 0},
        OutOfRangeCase{"AbilityAtTheIntegerLimit", FARM_TOOL, INT32_HIGHEST, "", 2},
        OutOfRangeCase{"NegativeFacilityLevel", FACTORY_KEY, Record("level", -1), "/mainData/level", 0},
        OutOfRangeCase{"FacilityLevelPastItsSheet", FACTORY_KEY, Record("level", 999), "/mainData/level", 3},
        OutOfRangeCase{"NegativeStock", FACTORY_KEY, Record("productAmount", -5), "/mainData/productAmount",
                       0},
        OutOfRangeCase{"StockAtTheIntegerLimit", FACTORY_KEY, Record("rawMatAmount", INT32_HIGHEST),
                       "/mainData/rawMatAmount", LoadedValue::MAX_COUNT},
        OutOfRangeCase{"NegativeWallet", WALLET_KEY, Json{{"Coin", -5}}, "/Coin", 0},
        OutOfRangeCase{"WalletAtTheIntegerLimit", WALLET_KEY, Json{{"Coin", INT32_HIGHEST}}, "/Coin",
                       LoadedValue::MAX_COUNT},
        OutOfRangeCase{"WalletBeyondSignedSixtyFourBits", WALLET_KEY,
                       Json{{"RawSugar", std::numeric_limits<std::uint64_t>::max()}}, "/RawSugar",
                       LoadedValue::MAX_COUNT},
        OutOfRangeCase{"WalletOfTheNoneKind", WALLET_KEY, Json{{"None", 4}}, "/None", std::nullopt},
        OutOfRangeCase{"TutorialStepPastTheLast", TUTORIAL_KEY, 99, "", 10},
        OutOfRangeCase{"NegativeTutorialStep", TUTORIAL_KEY, -3, "", 0}),
    [](const auto& p) { return std::string(p.param.name); });

// Only the record comes back from a facility's key: a stored kind or sheet must not replace the
// scene's.
TEST(LoadedRecord, MembersThatAreNotSavedAreLeftOutWithOneWarning) {
    sw::game::test::RecordingFacility::Register();
    sw::test::TestWorld t;
    // Level 2 is within the four rows of the sheet, so the record itself gives no reason to warn
    // and the one expected line must come from the two extra members.
    Json stored = Record("level", 2);
    stored["note"] = "from the save";
    // If this null were applied, it would clear the sheet that the scene assigned, which the check
    // on dataSheet below would show.
    stored["dataSheet"] = nullptr;
    ASSERT_TRUE(t.saves.SaveJson(FACTORY_KEY, stored));

    platform::LogCapture log;
    ASSERT_TRUE(t.LoadScene(LEVEL));
    // Looked up straight after loading, with no frame stepped: the stored record has to be in
    // place by the time LoadScene returns.
    const auto* factory = t.world.FindRoot("Factory")->GetComponent<sw::game::test::RecordingFacility>();
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factory->mainData.level, 2);
    EXPECT_TRUE(factory->note.empty());
    EXPECT_NE(factory->dataSheet.Get(), nullptr);
    // Counts lines of any level that name the key, so the two left-out members have to share one
    // message.
    int warnings = 0;
    for (const auto& line : log.Lines())
        warnings += line.text.find(FACTORY_KEY) != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

// The level index: its range is the levels of the build (three in the levels fixture). The start
// itself writes nothing; the next write is the clamped index moved on.
struct IndexCase {
    // The index planted in the store, the index expected after the start, and the index expected
    // in the store after moving on once.
    std::int32_t stored;
    std::int32_t played;
    std::int32_t storedNext;
};

TEST(LoadedLevelIndex, IsClampedToTheBuildWithOneWarningAndMovesOnFromThere) {
    // With three levels the valid indices are 0 to 2. 999 is played as 2, and moving on from the
    // last level stores 2 again; -1 is played as 0, and moving on stores 1. Each case gets its own
    // world, and with it its own planted index.
    for (const IndexCase& c : {IndexCase{999, 2, 2}, IndexCase{-1, 0, 1}}) {
        SCOPED_TRACE(c.stored);
        sw::test::TestWorld t{sw::test::FixturesDir() / "levels"};
        ASSERT_TRUE(t.saves.SaveJson(GameLauncher::saveKey, c.stored));
        platform::LogCapture log;
        ASSERT_TRUE(t.LoadBuildIndex(0));
        t.Step(3);
        EXPECT_EQ(GameLauncher::levelIndex, c.played);
        int warnings = 0;
        for (const auto& line : log.Lines())
            warnings += line.text.find(GameLauncher::saveKey) != std::string::npos;
        // Checked before moving on, so that the count covers the start alone.
        EXPECT_EQ(warnings, 1);

        GameLauncher::LoadNextLevel();
        t.Step();
        // The fallback of -100 matches no expected index and neither of the planted ones, so a
        // missing key cannot pass for a result.
        EXPECT_EQ(t.saves.LoadInt(GameLauncher::saveKey, -100), c.storedNext);
    }
}

}  // namespace
}  // namespace sw::game
