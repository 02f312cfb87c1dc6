/*
 * Tests how a facility's record is loaded, saved, stamped and cleared, and how the sheet supplies
 * the figures of its level. LoadData takes a stored record whole; without a usable one it calls
 * OnNoSaveData and lays the sheet's row for the level over the scene's record. The fixture loads
 * one facility with an identifier and one without, as the save key is built from that identifier.
 * A separate test adds a wallet and abilities to see which of them a change of hands writes, and
 * the last one checks that a facility with no unlock condition is shown.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "game/economy/Facility.h"
#include "game/flow/SaveKeys.h"
#include "game/player/PlayerAbilities.h"
#include "game/player/PlayerRes.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "tests/game/ManualClockScope.h"
#include "tests/game/economy/RecordingFacility.h"
#include "tests/support/TestWorld.h"

namespace sw::game {
namespace {

using test::RecordingFacility;

// Must match the guid of the Factory object in the scene text below, because the expected save key
// is built from it.
constexpr const char* GUID = "0f0e0d0c-0b0a-0908-0706-050403020100";

// The scene's record: level 1 with held stock and a timestamp, and figures the sheet overrides.
constexpr const char* FACTORY = R"({"objects": [
  {"name": "Factory", "guid": "0f0e0d0c-0b0a-0908-0706-050403020100",
   "components": [{"type": "RecordingFacility", "dataSheet": "asset:facility/sheet.json", "note": "from the scene",
                   "mainData": {"level": 1, "timestamp": 77, "creationDate": 5, "rawMatAmount": 3,
                                "productAmount": 4, "rawMatAmountMax": 999, "upgradeReqAmount": 999}}]},
  {"name": "Nameless", "components": [{"type": "RecordingFacility", "dataSheet": "asset:facility/sheet.json"}]}
]})";

// Row 1 of facility/sheet.json.
constexpr FacilityDiskData ROW_1{15, 2, 30, 2, 1.5f, 8};

// Covers just the six figures that the sheet supplies. Level, dates and held amounts belong to the
// record and are checked by the tests themselves.
void ExpectRowFields(const FacilityData& data, const FacilityDiskData& row) {
    EXPECT_EQ(data.rawMatAmountMax, row.rawMatAmountMax);
    EXPECT_EQ(data.rawMatAmountPerCycle, row.rawMatAmountPerCycle);
    EXPECT_EQ(data.productAmountMax, row.productAmountMax);
    EXPECT_EQ(data.productAmountPerCycle, row.productAmountPerCycle);
    EXPECT_FLOAT_EQ(data.productionCycle, row.productionCycle);
    EXPECT_EQ(data.upgradeReqAmount, row.upgradeReqAmount);
}

// Each value differs from both the scene's record and row 1 of the sheet, so a field taken from
// the wrong source is noticed.
nlohmann::json AllElevenFields() {
    return {{"level", 2},
            {"timestamp", 1000},
            {"creationDate", 900},
            {"rawMatAmount", 6},
            {"rawMatAmountMax", 25},
            {"rawMatAmountPerCycle", 3},
            {"productAmount", 11},
            {"productAmountMax", 40},
            {"productAmountPerCycle", 3},
            {"productionCycle", 1.0},
            {"upgradeReqAmount", 7}};
}

struct FacilityBase : ::testing::Test {
    void SetUp() override {
        RecordingFacility::Register();
        ASSERT_TRUE(t.LoadScene(FACTORY));
        factory = t.world.FindRoot("Factory")->GetComponent<RecordingFacility>();
        nameless = t.world.FindRoot("Nameless")->GetComponent<RecordingFacility>();
        // A fatal failure in SetUp keeps the test body from running, so the tests may use these
        // pointers without checking them again.
        ASSERT_TRUE(factory && nameless && factory->dataSheet);
        key = std::string("Facility/") + GUID;
    }

    sw::test::TestWorld t;
    // Points to a component in the world of t, as does nameless, so neither may be used after t is
    // gone.
    RecordingFacility* factory = nullptr;
    RecordingFacility* nameless = nullptr;
    std::string key;
};

TEST_F(FacilityBase, TheSaveKeyIsTheFacilityPrefixAndTheObjectsIdentifier) {
    EXPECT_EQ(factory->SAVE_KEY(), key);
}

TEST_F(FacilityBase, WithoutASaveTheSheetRowOfTheScenesLevelGoesOverTheScenesRecord) {
    // Nothing has been stored, so the scene's level 1 selects the row. That row replaces the 999
    // given for rawMatAmountMax with 15 and the 999 for upgradeReqAmount with 8.
    factory->LoadData();

    EXPECT_EQ(factory->calls, std::vector<std::string>{"OnNoSaveData"});
    ExpectRowFields(factory->mainData, ROW_1);
    EXPECT_EQ(factory->mainData.level, 1);
    EXPECT_EQ(factory->mainData.timestamp, 77);
    EXPECT_EQ(factory->mainData.creationDate, 5);
    EXPECT_EQ(factory->mainData.rawMatAmount, 3);
    EXPECT_EQ(factory->mainData.productAmount, 4);
}

TEST_F(FacilityBase, ASavedRecordLoadsWholeAndLeavesTheRestOfTheFacilityAlone) {
    ASSERT_TRUE(t.saves.SaveJson(key, {{"mainData", AllElevenFields()}}));
    // Differs from the scene's text, so a load that put the scene's values back would be seen.
    factory->note = "changed in play";
    IdleDataSheet* sheet = factory->dataSheet.Get();

    factory->LoadData();

    EXPECT_TRUE(factory->calls.empty()) << "no first record is built";
    const FacilityData& d = factory->mainData;
    EXPECT_EQ(d.level, 2);
    EXPECT_EQ(d.timestamp, 1000);
    EXPECT_EQ(d.creationDate, 900);
    EXPECT_EQ(d.rawMatAmount, 6);
    EXPECT_EQ(d.productAmount, 11);
    EXPECT_EQ(d.upgradeReqAmount, 7) << "the stored cost, not the sheet's 13";
    EXPECT_EQ(factory->note, "changed in play");
    EXPECT_EQ(factory->dataSheet.Get(), sheet);
}

TEST_F(FacilityBase, SavingStoresOnlyTheRecordWithItsElevenFieldsAndClearingRemovesIt) {
    // The same eleven values as AllElevenFields, given in the order of the fields.
    factory->mainData = {2, 1000, 900, 6, 25, 3, 11, 40, 3, 1.0f, 7};
    factory->SaveData();

    const auto stored = t.saves.LoadJson(key);
    ASSERT_TRUE(stored.has_value());
    // Comparing the whole value also proves that note and dataSheet are not stored with the
    // record.
    EXPECT_EQ(*stored, nlohmann::json({{"mainData", AllElevenFields()}}));

    factory->ClearData();
    EXPECT_FALSE(t.saves.HasKey(key));
    factory->ClearData();  // clearing what is not there is harmless
    EXPECT_FALSE(t.saves.HasKey(key));
}

TEST_F(FacilityBase, AStoredValueOfTheWrongShapeCountsAsNoSave) {
    // A bare number has no mainData to read, so loading must take the same path as with no save at
    // all.
    ASSERT_TRUE(t.saves.SaveJson(key, 12));
    platform::LogCapture log;
    factory->LoadData();
    EXPECT_EQ(factory->calls, std::vector<std::string>{"OnNoSaveData"});
    ExpectRowFields(factory->mainData, ROW_1);
}

// Such facilities would all share the key "Facility/": they neither load nor store.
TEST_F(FacilityBase, AFacilityWithoutAnIdentifierNeitherLoadsNorStores) {
    // Planted under the bare prefix as bait. A load that used it would set the level to 2, a save
    // would overwrite that 2 with 3, and a clear would delete the key.
    ASSERT_TRUE(t.saves.SaveJson("Facility/", {{"mainData", AllElevenFields()}}));
    platform::LogCapture log;

    nameless->LoadData();
    EXPECT_EQ(nameless->calls, std::vector<std::string>{"OnNoSaveData"});
    // The scene gives this facility no mainData, so its level is still the default.
    EXPECT_EQ(nameless->mainData.level, 0);

    nameless->mainData.level = 3;
    nameless->SaveData();
    nameless->ClearData();
    const auto stored = t.saves.LoadJson("Facility/");
    ASSERT_TRUE(stored.has_value()) << "the stray key is left alone";
    EXPECT_EQ((*stored)["mainData"]["level"], 2);
    EXPECT_EQ(t.saves.Keys(), std::vector<std::string>{"Facility/"});
    EXPECT_TRUE(log.Contains("Nameless")) << "the missing identifier is reported";
}

TEST_F(FacilityBase, ALevelTheSheetHasNoRowForUsesTheNearestRowAndIsReported) {
    struct Case {
        std::int32_t level;
        std::int32_t upgradeReqAmount;  // tells the rows apart
        bool reported;
    };
    // The sheet has rows for levels 0 to 3. Level 4 and level 1000 both get row 3 with its cost of
    // 21, and level -1 gets row 0 with its cost of 5; these three must be reported.
    const Case cases[] = {{0, 5, false}, {1, 8, false},    {3, 21, false},
                          {4, 21, true}, {1000, 21, true}, {-1, 5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        factory->mainData.level = c.level;
        // No row has this cost, so a read that did nothing cannot pass on the value left by the
        // previous case.
        factory->mainData.upgradeReqAmount = -7;
        // Created anew for each case, so the count of errors starts from zero.
        platform::LogCapture log;
        factory->ReadMainDataFromDataSheet();
        EXPECT_EQ(factory->mainData.upgradeReqAmount, c.upgradeReqAmount);
        EXPECT_EQ(factory->mainData.level, c.level) << "the level itself is not rewritten";
        EXPECT_EQ(log.Count(platform::LogLevel::Error), c.reported ? 1 : 0);
        if (c.reported) {
            EXPECT_TRUE(log.Contains("Factory"));
        }
    }
}

TEST_F(FacilityBase, WithoutASheetTheRecordStaysAsItIs) {
    factory->dataSheet.Reset();
    factory->mainData.upgradeReqAmount = 42;
    platform::LogCapture log;
    factory->ReadMainDataFromDataSheet();
    EXPECT_EQ(factory->mainData.upgradeReqAmount, 42);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
    EXPECT_TRUE(factory->isMaxLevel()) << "nothing can be bought without a sheet";
}

TEST_F(FacilityBase, TheLastSheetRowIsTheMaximumLevel) {
    // Row 3 is the last, so level 3 is the maximum, and a level beyond the sheet counts as the
    // maximum too.
    const std::pair<std::int32_t, bool> cases[] = {{0, false}, {2, false}, {3, true}, {9, true}};
    for (const auto& [level, isMax] : cases) {
        factory->mainData.level = level;
        EXPECT_EQ(factory->isMaxLevel(), isMax) << "level " << level;
    }
}

TEST_F(FacilityBase, SaveTimeStampStartsTheOfflineSpanNow) {
    // The fraction is dropped and not rounded, so 123.9 is stamped as 123. At 133.0 the span is
    // therefore 10 whole seconds.
    test::ManualClockScope clock(1'700'000'123.9);
    factory->SaveTimeStamp();
    EXPECT_EQ(factory->mainData.timestamp, 1'700'000'123);
    EXPECT_EQ(factory->mainData.deltaSec(), 0);
    clock.Clock().SetSeconds(1'700'000'133.0);
    EXPECT_EQ(factory->mainData.deltaSec(), 10);
}

// A level without a game manager (a test level, a tool's): the facility itself writes both sides
// of a change of hands, and the abilities too when the change completed an upgrade.
TEST(FacilityWithoutAManager, AChangeOfHandsWritesTheWalletAndTheRecord) {
    RecordingFacility::Register();
    sw::test::TestWorld t;
    ASSERT_TRUE(t.LoadScene(R"({"objects": [
      {"name": "Factory", "guid": "0f0e0d0c-0b0a-0908-0706-050403020100",
       "components": [{"type": "RecordingFacility", "dataSheet": "asset:facility/sheet.json"}]},
      {"name": "Wallet", "guid": "0f0e0d0c-0b0a-0908-0706-0504030201ff",
       "components": [{"type": "PlayerRes", "saveResources": {"Coin": 4}}]},
      {"name": "Abilities", "components": [{"type": "PlayerAbilities"}]}
    ]})"));
    auto* factory = t.world.FindRoot("Factory")->GetComponent<RecordingFacility>();
    auto* wallet = t.world.FindRoot("Wallet")->GetComponent<PlayerRes>();
    auto* abilities = t.world.FindRoot("Abilities")->GetComponent<PlayerAbilities>();
    ASSERT_TRUE(factory && wallet && abilities);
    // The wallet and the abilities are set up by hand before the first amount is spent or saved.
    wallet->Init();
    abilities->Init();
    const std::string walletKey = wallet->SAVE_KEY();

    const std::pair<SaveReason, bool> cases[] = {{SaveReason::Donate, false}, {SaveReason::Upgrade, true}};
    for (const auto& [reason, abilitiesWritten] : cases) {
        SCOPED_TRACE(static_cast<int>(reason));
        // Emptied before each round, so a key found afterwards was written by that round and is
        // not left over from the one before.
        for (const std::string& key : t.saves.Keys())
            t.saves.Delete(key);
        factory->mainData.upgradeReqAmount = 3;
        // Spends a coin so that the wallet has a new amount to store. The check compares with
        // GetRes, so it does not depend on how many rounds have run.
        PlayerRes::Minus(ResourceType::Coin, 1);

        factory->SaveOwnershipChange(reason);
        EXPECT_EQ(t.saves.LoadJson(walletKey),
                  (nlohmann::json{{"Coin", PlayerRes::GetRes(ResourceType::Coin)}}));
        const auto record = t.saves.LoadJson(factory->SAVE_KEY());
        ASSERT_TRUE(record.has_value());
        // The fallback of -1 makes a missing record or field fail the comparison instead of
        // passing unnoticed.
        EXPECT_EQ(record->value("mainData", nlohmann::json::object()).value("upgradeReqAmount", -1), 3);
        // This key stands for the abilities' save: it must appear after an upgrade and be absent
        // after a mere donation.
        EXPECT_EQ(t.saves.HasKey(SaveKeys::FARM_TOOL_LEVEL), abilitiesWritten);
    }
}

TEST_F(FacilityBase, WithoutAnUnlockConditionAFacilityIsShown) {
    // Hidden first, so that being active afterwards can only be the work of CheckUnlockBuilding.
    factory->GetSceneObject().SetActive(false);
    factory->CheckUnlockBuilding();
    EXPECT_TRUE(factory->GetSceneObject().IsActiveSelf());
}

}  // namespace
}  // namespace sw::game
