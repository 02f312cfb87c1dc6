// The level door: coins paid one every 0.1 s and stored at once, the rest owed shown in the bubble,
// and LevelComplete broadcast exactly once when the price is paid, with every level-end listener
// done by the time the broadcast returns.

#include <gtest/gtest.h>

#include "game/economy/FacilitiesManager.h"
#include "game/economy/LevelDoor.h"
#include "game/economy/TreasureFC.h"
#include "game/flow/SaveKeys.h"
#include "game/player/PlayerAbilities.h"
#include "tests/game/economy/SmallFacilityLevel.h"

namespace sw::game {
namespace {

using namespace test_level;
using tween::GameEvent;

inline constexpr const char* DOOR_GUID = "1f4a7c2e-6d8b-4a9c-b0e1-000000000d00";
inline constexpr const char* DOOR_KEY = "Facility/1f4a7c2e-6d8b-4a9c-b0e1-000000000d00";
inline constexpr const char* CHEST_GUID = "1f4a7c2e-6d8b-4a9c-b0e1-0000000c4e57";
inline constexpr const char* CHEST_KEY = "Facility/1f4a7c2e-6d8b-4a9c-b0e1-0000000c4e57";
const platform::Vec3 UPGRADE{6, 0, 0};
const platform::Vec3 INFO{-6, 0, 0};

// A door whose sheet asks 50 coins, and a chest far from it, both in the registry.
SmallFacilityLevel DoorLevel(int coins) {
    SmallFacilityLevel level;
    level.items.wallet = {{"Coin", coins}};
    level.items.stackCount = 60;
    level.facilities.push_back(
        {{"name", "Door"},
         {"guid", DOOR_GUID},
         {"components", Json::array({{{"type", "LevelDoor"},
                                      {"dataSheet", "asset:door/sheet.json"},
                                      {"mainData", {{"timestamp", FACILITY_CLOCK_NOW}}},
                                      {"infoBubble", "Door/Bubble"}}})},
         {"children", Json::array({Bubble("Door"), Zone("UpgradeZone", "Upgrade", UPGRADE),
                                   Zone("InfoZone", "Info", INFO)})}});
    level.facilities.push_back(
        {{"name", "Chest"},
         {"guid", CHEST_GUID},
         {"transform", {{"position", {0, 0, 30}}}},
         {"components", Json::array({{{"type", "TreasureFC"},
                                      {"dataSheet", "asset:treasure/sheet.json"},
                                      {"resourcePile", "Chest/Pile"}}})},
         {"children",
          Json::array({{{"name", "Pile"},
                        {"components", Json::array({{{"type", "ResourcePile"}, {"resType", "Coin"}}})}}})}});
    level.listed = {"Door", "Chest"};
    return level;
}

struct DoorWorld : SmallFacilityWorld {
    [[nodiscard]] LevelDoor& Door() const { return Find<LevelDoor>("Door"); }
    [[nodiscard]] InfoBubble& DoorBubble() const { return *Door().infoBubble; }
    [[nodiscard]] std::int32_t Owed() const { return Door().mainData.upgradeReqAmount; }
    [[nodiscard]] static std::int32_t Coins() { return PlayerRes::GetRes(ResourceType::Coin); }
    // More coins in the wallet and on the stack, as the debug command gives them.
    void GiveCoins(std::int32_t count) {
        PlayerRes::Add(ResourceType::Coin, count);
        Stack().Init();
    }
};

TEST_F(DoorWorld, ADoorOfFiftyWithThirtyCoinsCarriedOwesTwentyAfterAboutThreeSeconds) {
    const SmallFacilityLevel level = DoorLevel(30);
    ASSERT_NO_FATAL_FAILURE(LoadLevel(level));
    EventCounter completed(t, GameEvent::LevelComplete);
    EXPECT_EQ(Owed(), 50) << "the sheet's price on the first start";
    EXPECT_EQ(MainText(DoorBubble()), "50 <c>");

    StandAt(UPGRADE);
    t.StepSeconds(2.5);
    EXPECT_GT(Owed(), 20) << "one coin a tenth of a second";
    t.StepSeconds(0.6);
    EXPECT_EQ(Owed(), 20);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(MainText(DoorBubble()), "20 <c>");
    EXPECT_EQ(SubText(DoorBubble()), "") << "the door's bubble has no level line";
    EXPECT_TRUE(DoorBubble().GetSceneObject().IsActiveSelf());
    EXPECT_EQ(StoredRecord(DOOR_KEY).at("upgradeReqAmount"), 20) << "each coin is stored at once";
    EXPECT_EQ(completed.count, 0);

    // A partly paid door keeps the rest owed across a restart.
    ASSERT_NO_FATAL_FAILURE(LoadLevel(level));
    EXPECT_EQ(Owed(), 20);
    EXPECT_EQ(MainText(DoorBubble()), "20 <c>");
}

TEST_F(DoorWorld, PayingTheRestCompletesTheLevelOnceWithEveryListenerDone) {
    ASSERT_NO_FATAL_FAILURE(LoadLevel(DoorLevel(30)));
    EventCounter completed(t, GameEvent::LevelComplete);
    StandAt(UPGRADE);
    t.StepSeconds(3.1);
    ASSERT_EQ(Owed(), 20);
    StandAt(AWAY_FROM_ZONES);

    // What the level-end listeners clear or store: the wallet's and both facilities' records.
    PlayerRes::instance->Save();
    FacilitiesManager::instance->Save();
    ASSERT_TRUE(t.saves.HasKey(WALLET_KEY));
    ASSERT_TRUE(t.saves.HasKey(DOOR_KEY));
    ASSERT_TRUE(t.saves.HasKey(CHEST_KEY));
    PlayerAbilities::instance->movementLevel = 0;
    PlayerAbilities::instance->stackCountLevel = 1;  // as a research step would have raised it

    GiveCoins(25);
    StandAt(UPGRADE);
    t.StepSeconds(2.1);
    EXPECT_EQ(completed.count, 1);
    EXPECT_EQ(Owed(), 0);
    EXPECT_EQ(Coins(), 5) << "no coin beyond the price";
    EXPECT_EQ(MainText(DoorBubble()), "0 <c>");
    EXPECT_TRUE(Door().resDispatchTween.isNotTweening()) << "the loop ends with the broadcast";
    EXPECT_TRUE(Door().isLevelCompleted());
    EXPECT_FALSE(t.saves.HasKey(WALLET_KEY));
    EXPECT_FALSE(t.saves.HasKey(DOOR_KEY));
    EXPECT_FALSE(t.saves.HasKey(CHEST_KEY));
    EXPECT_EQ(t.saves.LoadInt(SaveKeys::STACK_COUNT_LEVEL, -1), 1) << "the abilities outlive the level";
    EXPECT_EQ(t.saves.LoadInt(SaveKeys::MOVEMENT_LEVEL, -1), 0);

    // Standing on, or walking in again during the exit, sends nothing more.
    t.StepSeconds(1);
    StandAt(AWAY_FROM_ZONES);
    StandAt(UPGRADE);
    t.StepSeconds(1);
    EXPECT_EQ(completed.count, 1);
    EXPECT_EQ(Coins(), 5);
}

TEST_F(DoorWorld, ADoorStoredOwingNothingCompletesTheLevelWhenThePlayerWalksIn) {
    ASSERT_NO_FATAL_FAILURE(
        StoreRecord(DOOR_KEY, {.timestamp = 0, .productionCycle = 1, .upgradeReqAmount = 0}));
    ASSERT_NO_FATAL_FAILURE(LoadLevel(DoorLevel(10)));
    EventCounter completed(t, GameEvent::LevelComplete);
    EXPECT_EQ(MainText(DoorBubble()), "0 <c>");
    StandAt(UPGRADE);
    t.StepSeconds(0.5);
    EXPECT_EQ(completed.count, 1);
    EXPECT_EQ(Coins(), 10) << "nothing is taken for a paid door";
}

TEST_F(DoorWorld, InfoZoneGrowsAndShrinksTheBubble) {
    ASSERT_NO_FATAL_FAILURE(LoadLevel(DoorLevel(0)));
    StandAt(INFO);
    t.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(DoorBubble().GetTransform().LocalScale().x, 1.5f);
    StandAt(AWAY_FROM_ZONES);
    t.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(DoorBubble().GetTransform().LocalScale().x, 1.0f);
}

}  // namespace
}  // namespace sw::game
