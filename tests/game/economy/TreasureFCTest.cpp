// The treasure chest: full on the first start, one item every 0.1 s into a stack with room,
// stored after every item, gone for good once empty, and visible exactly while it holds something.

#include <gtest/gtest.h>

#include <vector>

#include "game/economy/TreasureFC.h"
#include "game/player/PlayerAbilities.h"
#include "game/player/PlayerResourceStack.h"
#include "platform/pool/ObjectPool.h"
#include "tests/game/economy/SmallFacilityLevel.h"

namespace sw::game {
namespace {

using namespace test_level;
using tween::GameEvent;
using tween::TweenExt;

inline constexpr const char* CHEST_GUID = "9b2e4d6f-1a3c-4b5d-8e7f-0000000c4e57";
// The key is "Facility/" followed by the GUID above. The two must change together, or the tests
// would store and read a record that is not this chest's.
inline constexpr const char* CHEST_KEY = "Facility/9b2e4d6f-1a3c-4b5d-8e7f-0000000c4e57";
const platform::Vec3 COLLECT{6, 0, 0};

// A chest of coins whose sheet holds 20. `condition`, when set, is a FacilityUnlockCondition that
// never holds (it asks the chest itself for level 3).
Json Chest(bool condition = false) {
    // The main data gives a timestamp but no amount, so the 20 items of a fresh chest can't come
    // from this description.
    Json components = Json::array({{{"type", "TreasureFC"},
                                    {"dataSheet", "asset:treasure/sheet.json"},
                                    {"mainData", {{"timestamp", FACILITY_CLOCK_NOW}}},
                                    {"resourcePile", "Chest/Pile"}}});
    // The condition finds its facility by name, so "Chest" here has to match the name of the
    // object below.
    if (condition)
        components.push_back(
            {{"type", "FacilityUnlockCondition"}, {"requireFacilityA", "Chest"}, {"requireLevelA", 3}});
    return {{"name", "Chest"},
            {"guid", CHEST_GUID},
            {"components", components},
            {"children",
             Json::array({{{"name", "Pile"},
                           {"transform", {{"position", {0, 0, 2}}}},
                           {"components", Json::array({{{"type", "ResourcePile"}, {"resType", "Coin"}}})}},
                          Zone("CollectZone", "Collect", COLLECT)})}};
}

// The wallet starts without coins, so the whole of stackRoom is free when the level begins.
SmallFacilityLevel ChestLevel(float stackRoom, bool condition = false) {
    SmallFacilityLevel level;
    level.items.wallet = {{"Coin", 0}};
    level.items.stackCount = stackRoom;
    level.facilities.push_back(Chest(condition));
    level.listed = {"Chest"};
    return level;
}

// The accessors look the chest up on each call, so they still answer correctly after a test loads
// the level a second time. Inside this struct, Chest() is the live component and hides the
// function of the same name that builds the level's JSON.
struct TreasureWorld : SmallFacilityWorld {
    [[nodiscard]] TreasureFC& Chest() const { return Find<TreasureFC>("Chest"); }
    [[nodiscard]] ResourcePile& Pile() const { return *Chest().resourcePile; }
    [[nodiscard]] std::int32_t Left() const { return Chest().mainData.productAmount; }
    [[nodiscard]] static std::int32_t Coins() { return PlayerRes::GetRes(ResourceType::Coin); }
    [[nodiscard]] bool ChestShown() const { return Root("Chest").IsActiveSelf(); }
    // Reads the saved record, whereas Left() reads the live one. Checking both shows that a change
    // has also reached the save.
    [[nodiscard]] Json StoredLeft() const { return StoredRecord(CHEST_KEY).at("productAmount"); }
};

TEST_F(TreasureWorld, AFreshChestIsFullAndEmptiesInAboutTwoSecondsIntoAStackWithRoom) {
    // A fatal failure inside a helper returns from that helper alone. The wrapper ends the test
    // too, so it does not go on with a level that failed to load.
    ASSERT_NO_FATAL_FAILURE(LoadLevel(ChestLevel(30)));
    EXPECT_EQ(Left(), 20);
    EXPECT_EQ(Pile().count(), 20) << "filled before the first frame";
    EXPECT_TRUE(ChestShown());

    // The clock is read just before the character moves, with no step between, so the measured
    // time includes the zone noticing the character. Twenty items at 0.1 s each give the expected
    // 2.0 s.
    const double entered = t.world.GetTime().unscaledTime;
    Root("Player").GetTransform().SetPosition(COLLECT);
    // The limit of 3 s ends the loop if the chest never empties, and the checks below then fail
    // instead of the test hanging.
    while (ChestShown() && t.world.GetTime().unscaledTime - entered < 3)
        t.Step();
    EXPECT_NEAR(t.world.GetTime().unscaledTime - entered, 2.0, 0.15);
    EXPECT_FALSE(ChestShown()) << "an empty chest is hidden";
    EXPECT_EQ(Left(), 0);
    EXPECT_EQ(StoredLeft(), 0);
    EXPECT_EQ(Pile().count(), 0);
    // The character still stands in the zone here, so the dispatch has to stop because the chest
    // is empty.
    EXPECT_TRUE(Chest().resDispatchTween.isNotTweening());
    // The last items may still be flying when the chest hides, so the stack is counted after they
    // have settled.
    Settle();
    EXPECT_EQ(Coins(), 20);
    EXPECT_EQ(StackCountOf(ResourceType::Coin), 20) << "every item reached the stack";
}

TEST_F(TreasureWorld, TheEmptiedChestBurstsCoinsOntoTheCharacterThatCountForNothing) {
    ASSERT_NO_FATAL_FAILURE(LoadLevel(ChestLevel(30)));
    lib::ObjectErupt* burst = Chest().erupt.Get();
    ASSERT_NE(burst, nullptr);
    platform::ObjectPool& pool = *burst->objectPool;
    Root("Player").GetTransform().SetPosition(COLLECT);
    while (ChestShown())
        t.Step();
    // SpawnCount() is the running total and must equal one burst. SpawnedCount(), used below, is
    // how many are out at the moment and must fall back to zero.
    EXPECT_EQ(pool.SpawnCount(), static_cast<std::uint64_t>(Chest().eruptCount));
    ASSERT_TRUE(burst->target.IsAlive());
    EXPECT_EQ(burst->target.Get(), &PlayerResourceStack::instance->GetTransform());
    t.StepSeconds(1);  // the longest delay and the flight
    EXPECT_EQ(pool.SpawnedCount(), 0u) << "every burst coin landed and went back";
    Settle();
    // The total stays at the chest's 20 items. A burst coin that counted would push it above that.
    EXPECT_EQ(Coins(), 20);
    EXPECT_EQ(StackCountOf(ResourceType::Coin), 20);
    EXPECT_EQ(StoredLeft(), 0);
}

TEST_F(TreasureWorld, AStackWithRoomForTenStopsTheChestUntilItHasRoomAgain) {
    ASSERT_NO_FATAL_FAILURE(LoadLevel(ChestLevel(10)));
    StandAt(COLLECT);
    // At 0.1 s an item, 1.5 s would be enough for fifteen, so a count of ten shows that the full
    // stack stopped the chest and not the time.
    t.StepSeconds(1.5);
    EXPECT_EQ(Coins(), 10);
    EXPECT_EQ(Left(), 10);
    EXPECT_EQ(Pile().count(), 10);
    EXPECT_EQ(StoredLeft(), 10);
    t.StepSeconds(1);
    EXPECT_EQ(Left(), 10) << "nothing leaves while the stack is full";
    EXPECT_TRUE(ChestShown());

    // The stack-count ability rises (row 1 holds 30): the chest goes on while the player stands.
    PlayerAbilities::instance->stackCountLevel = 1;
    // The new level is set before the broadcast, so that whoever listens reads the raised
    // capacity. The ten items left need about 1.0 s, and the wait of 1.2 s leaves a margin.
    TweenExt::Dispatch(*PlayerAbilities::instance, GameEvent::PlayerAbilityUpgrade);
    t.StepSeconds(1.2);
    EXPECT_EQ(Coins(), 20);
    EXPECT_EQ(Left(), 0);
    EXPECT_FALSE(ChestShown());
}

TEST_F(TreasureWorld, LeavingAndComingBackContinuesFromTheStoredCount) {
    const SmallFacilityLevel level = ChestLevel(30);
    ASSERT_NO_FATAL_FAILURE(LoadLevel(level));
    StandAt(COLLECT);
    // The loop ends in the frame that leaves 13, after seven items have gone, and the character
    // moves away before another can follow.
    while (Left() > 13)
        t.Step();
    StandAt(AWAY_FROM_ZONES);
    // Half a second would let five more items out if the chest kept giving after the character
    // left.
    t.StepSeconds(0.5);
    EXPECT_EQ(Left(), 13);
    EXPECT_EQ(Pile().count(), 13);
    EXPECT_EQ(StoredLeft(), 13) << "stored after every item";

    StandAt(COLLECT);
    while (Left() > 10)
        t.Step();
    StandAt(AWAY_FROM_ZONES);
    EXPECT_EQ(Coins(), 10);

    // The level loads again: the chest holds what it held, not a full chest.
    ASSERT_NO_FATAL_FAILURE(LoadLevel(level));
    // The level description is the same as for the first load and names no amount, so the 10 must
    // come from the stored record.
    EXPECT_EQ(Left(), 10);
    EXPECT_EQ(Pile().count(), 10);
    StandAt(COLLECT);
    t.StepSeconds(1.2);
    EXPECT_EQ(Left(), 0);
    EXPECT_FALSE(ChestShown());
}

// Visible exactly while the chest holds something, whatever its unlock condition says, and an
// empty chest stays hidden when another facility's upgrade makes the registry look again.
struct VisibilityCase {
    const char* name;
    int storedLeft;
    bool failingCondition;
    bool shown;
};

TEST_F(TreasureWorld, AChestIsShownExactlyWhileItHoldsSomething) {
    // The first two cases show that an empty chest is hidden with or without a condition. The
    // third shows that a failing condition does not hide a chest that holds five.
    const std::vector<VisibilityCase> cases = {
        {"an empty chest", 0, false, false},
        {"an empty chest with a condition", 0, true, false},
        {"a chest of five whose condition fails", 5, true, true},
    };
    for (const VisibilityCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The record has to be stored before the level loads, because the chest takes its amount
        // from it during loading.
        ASSERT_NO_FATAL_FAILURE(
            StoreRecord(CHEST_KEY, {.timestamp = static_cast<std::int32_t>(FACILITY_CLOCK_NOW),
                                    .productAmount = c.storedLeft,
                                    .productAmountMax = 20}));
        ASSERT_NO_FATAL_FAILURE(LoadLevel(ChestLevel(30, c.failingCondition)));
        EXPECT_EQ(ChestShown(), c.shown);
        EXPECT_EQ(Pile().count(), c.storedLeft);

        // The stack plays the part of another upgraded facility. std::any remembers the exact
        // pointer type, so the cast to Object* matters: a listener that asks for an Object* would
        // not find a pointer to a derived class.
        TweenExt::Dispatch(Stack(), GameEvent::FacilityUpgraded,
                           std::any(static_cast<platform::Object*>(&Stack())));
        t.Step();
        EXPECT_EQ(ChestShown(), c.shown);
    }
}

}  // namespace
}  // namespace sw::game
