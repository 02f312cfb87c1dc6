// Goods the level takes only later stay where they are: a kind that no visible facility takes
// now, but a later research step (or a hidden facility) will, is neither picked up nor handed out
// by a chest, so that it cannot fill the stack before anything takes it. A full stack takes
// nothing else, not even what would pay for the step that opens its taker.

#include <gtest/gtest.h>

#include "game/economy/FacilitiesManager.h"
#include "game/economy/ResearchFC.h"
#include "game/economy/TreasureFC.h"
#include "game/player/ResourceObjectRigidBody.h"
#include "tests/game/economy/SmallFacilityLevel.h"

namespace sw::game {
namespace {

using namespace test_level;
using platform::Vec3;

const Vec3 CHEST_ZONE{6, 0, 0};

// A research station whose first step asks for coins and its second for sugar, and a chest of
// sugar.
SmallFacilityLevel SugarLaterLevel() {
    SmallFacilityLevel level;
    level.items.wallet = {{"Coin", 0}, {"RawSugar", 0}, {"Lolipop01", 0}};
    level.items.stackCount = 30;
    const Json entries = Json::array({{{"resAmount", 2}, {"resType", "Coin"}},
                                      {{"resAmount", 3}, {"resType", "RawSugar"}}});
    level.facilities.push_back(
        {{"name", "Research"},
         {"guid", "3c0f6a1e-8b2d-4e7f-9a10-0000000be1d0"},
         {"transform", {{"position", {-10, 0, 0}}}},
         {"components", Json::array({{{"type", "ResearchFC"},
                                      {"dataSheet", "asset:research/sheet.json"},
                                      {"mainData", {{"timestamp", FACILITY_CLOCK_NOW}}},
                                      {"infoBubble", "Research/Bubble"},
                                      {"researchEntries", entries}}})},
         {"children", Json::array({Bubble("Research")})}});
    level.facilities.push_back(
        {{"name", "Chest"},
         {"guid", "9b2e4d6f-1a3c-4b5d-8e7f-0000000be1d1"},
         {"components", Json::array({{{"type", "TreasureFC"},
                                      {"dataSheet", "asset:treasure/sheet.json"},
                                      {"mainData", {{"timestamp", FACILITY_CLOCK_NOW}}},
                                      {"resourcePile", "Chest/Pile"}}})},
         {"children",
          Json::array({{{"name", "Pile"},
                        {"transform", {{"position", {0, 0, 2}}}},
                        {"components", Json::array({{{"type", "ResourcePile"}, {"resType", "RawSugar"}}})}},
                       Zone("CollectZone", "Collect", CHEST_ZONE)})}});
    level.listed = {"Research", "Chest"};
    return level;
}

struct HeldBackWorld : SmallFacilityWorld {
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(LoadLevel(SugarLaterLevel())); }

    [[nodiscard]] ResearchFC& Research() const { return Find<ResearchFC>("Research"); }
    [[nodiscard]] TreasureFC& Chest() const { return Find<TreasureFC>("Chest"); }
    // An item of the kind falls at the character's feet, where the pickup zone reaches it.
    ResourceObject& DropAtTheCharacter(ResourceType kind) {
        ResourceObject* item = ResourceObject::Spawn(kind, t.world.CreateObject("Plant").GetTransform());
        EXPECT_NE(item, nullptr);
        item->GetTransform().SetParent(nullptr, true);
        item->GetTransform().SetPosition(Root("Player").GetTransform().Position() + Vec3{0.5f, 0.3f, 0});
        ResourceObjectRigidBody::MakePhysicsPickable(*item);
        return *item;
    }
    [[nodiscard]] static std::int32_t Held(ResourceType kind) { return PlayerRes::GetRes(kind); }
};

TEST_F(HeldBackWorld, ADroppedItemIsPickedUpUnlessOnlyALaterResearchStepTakesItsKind) {
    struct Case {
        const char* what;
        ResourceType kind;
        int researchLevel;
        bool pickedUp;
    };
    const Case cases[] = {
        {"sugar, asked for by the second step only", ResourceType::RawSugar, 0, false},
        {"sugar, asked for by the open step", ResourceType::RawSugar, 1, true},
        {"coins, asked for by the open step", ResourceType::Coin, 0, true},
        {"lollipops, which nothing in the level takes", ResourceType::Lolipop01, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Afresh: the research steps of the case before were stored.
        for (const std::string& key : t.saves.Keys())
            ASSERT_TRUE(t.saves.Delete(key));
        ASSERT_NO_FATAL_FAILURE(LoadLevel(SugarLaterLevel()));
        while (Research().mainData.level < c.researchLevel)
            Research().UpgradeFacility();
        ASSERT_EQ(Research().mainData.level, c.researchLevel);
        ResourceObject& item = DropAtTheCharacter(c.kind);
        t.StepSeconds(2);
        EXPECT_EQ(Held(c.kind), c.pickedUp ? 1 : 0);
        EXPECT_EQ(Stack().Count(), c.pickedUp ? 1 : 0);
        if (!c.pickedUp) {
            EXPECT_TRUE(item.isPickable) << "it waits on the ground, ready to be taken later";
        }
    }
}

TEST_F(HeldBackWorld, AHeldBackItemOnTheGroundIsTakenOnceItsStepOpens) {
    ResourceObject& item = DropAtTheCharacter(ResourceType::RawSugar);
    t.StepSeconds(2);
    ASSERT_EQ(Held(ResourceType::RawSugar), 0);

    Research().UpgradeFacility();  // the coin step is paid: the open step asks for sugar
    t.StepSeconds(0.5);
    EXPECT_EQ(Held(ResourceType::RawSugar), 1);
    EXPECT_EQ(Stack().resources.back().Get(), &item);
}

TEST_F(HeldBackWorld, AChestOfAKindTakenOnlyLaterKeepsItUntilTheStepOpensWhileThePlayerWaits) {
    const std::int32_t full = Chest().mainData.productAmount;
    ASSERT_GT(full, 0);
    StandAt(CHEST_ZONE);
    t.StepSeconds(2);
    EXPECT_EQ(Chest().mainData.productAmount, full) << "nothing left the chest";
    EXPECT_EQ(Chest().resourcePile->count(), full);
    EXPECT_EQ(Held(ResourceType::RawSugar), 0);

    Research().UpgradeFacility();
    t.StepSeconds(1);
    EXPECT_GT(Held(ResourceType::RawSugar), 5) << "the chest's loop goes on without leaving the zone";
    EXPECT_EQ(Held(ResourceType::RawSugar) + Chest().mainData.productAmount, full);
}

TEST_F(HeldBackWorld, TheRegistrySaysWhichKindsWaitForALaterStep) {
    const FacilitiesManager& registry = *FacilitiesManager::instance;
    EXPECT_TRUE(registry.HoldsBack(ResourceType::RawSugar));
    EXPECT_FALSE(registry.HoldsBack(ResourceType::Coin));
    EXPECT_FALSE(registry.HoldsBack(ResourceType::Lolipop01));
    Research().UpgradeFacility();
    EXPECT_FALSE(registry.HoldsBack(ResourceType::RawSugar));
    Research().UpgradeFacility();  // research done: nothing is waited for any more
    ASSERT_TRUE(Research().isResearchDone());
    EXPECT_FALSE(registry.HoldsBack(ResourceType::RawSugar));
    EXPECT_FALSE(registry.HoldsBack(ResourceType::Coin));
}

}  // namespace
}  // namespace sw::game
