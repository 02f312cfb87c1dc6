// The autopilot's choices on the small level without a tutorial (tests/fixtures/autopilot,
// level 2): each case sets up what the player would see, then asks for the next task. The door
// costs 60 coins, the chest holds 20, the research asks 10 coins, 6 sugar, then 5 lollipops, and
// the market opens with the first research.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/autopilot/AutopilotPlanner.h"
#include "app/autopilot/AutopilotView.h"
#include "app/RegisterTypes.h"
#include "game/economy/FacilitiesManager.h"
#include "game/economy/FactoryFC.h"
#include "game/economy/MarketFC.h"
#include "game/economy/ResearchFC.h"
#include "game/economy/SugarCaneField.h"
#include "game/economy/TreasureFC.h"
#include "game/player/PlayerRes.h"
#include "game/player/PlayerResourceStack.h"
#include "platform/core/SceneObject.h"
#include "tests/game/ManualClockScope.h"
#include "tests/support/TestWorld.h"

namespace sw::app {
namespace {

using game::ResourceType;

struct Planning : testing::Test {
    void SetUp() override {
        RegisterAllTypes();
        ASSERT_TRUE(t.LoadBuildIndex(2));
        t.StepSeconds(2);  // the entry flight
        ASSERT_TRUE(view.Refresh(t.world));
    }
    template <typename F>
    [[nodiscard]] F& Get(const char* name) const {
        return *t.world.FindRoot(name)->GetComponent<F>();
    }
    [[nodiscard]] std::string Next() { return Describe(planner.Next(view, t.world.GetTime().unscaledTime)); }

    // What the test sets up, as the game would have it after some play.
    static void Give(ResourceType kind, int count) {
        game::PlayerRes::Add(kind, count);
        game::PlayerResourceStack::instance->Init();
    }
    void EmptyChest() const {
        auto& chest = Get<game::TreasureFC>("Chest");
        chest.mainData.productAmount = 0;
        chest.GetSceneObject().SetActive(false);
    }
    // Puts a facility at `level` with that level's figures, and lets the registry reveal what it
    // unlocks.
    void SetLevel(game::Facility& facility, int level) {
        facility.mainData.level = level;
        facility.ReadMainDataFromDataSheet();
        if (auto* research = dynamic_cast<game::ResearchFC*>(&facility);
            research && research->currentResearch())
            research->mainData.upgradeReqAmount = research->currentResearch()->resAmount;
        game::FacilitiesManager::instance->OnFacilityUpgraded();
        t.Step();  // a building that appeared starts (fills its piles) on its first frame
    }
    void FillProductPile(int count) const {
        auto& factory = Get<game::FactoryFC>("Factory");
        factory.productPile->InitRes(count);
        factory.mainData.productAmount += count;
    }

    game::test::ManualClockScope clock{1'000'000};
    test::TestWorld t{test::FixturesDir() / "autopilot"};
    LevelView view;
    AutopilotPlanner planner{1};
};

TEST_F(Planning, AFreshLevelOpensTheChestFirst) {
    EXPECT_EQ(Next(), "collect at Chest");
}

TEST_F(Planning, CoinsThatCoverTheDoorGoToTheDoor) {
    Give(ResourceType::Coin, 60);
    EXPECT_EQ(Next(), "pay at Door") << "before the chest and before any upgrade";
}

TEST_F(Planning, TheCheapestHelpfulUpgradeTheStackCovers) {
    EmptyChest();
    Give(ResourceType::Coin, 12);
    EXPECT_EQ(Next(), "pay at Research") << "research and field both ask 10; research raises the abilities";

    SetLevel(Get<game::ResearchFC>("Research"), 3);
    SetLevel(Get<game::SugarCaneField>("Field"), 1);
    EXPECT_EQ(Next(), "pay at Market") << "the market's 12 before the factory's 15";

    // A field level that widens nothing and unlocks nothing is not bought.
    SetLevel(Get<game::MarketFC>("Market"), 2);
    SetLevel(Get<game::FactoryFC>("Factory"), 2);
    EXPECT_NE(Next(), "pay at Field");
}

TEST_F(Planning, AnUpgradeDearerThanTheStackIsPaidAHalfStackAtATime) {
    // As on a save that starts at a later level with the first abilities: the stack holds 20 and
    // every price asks more.
    EmptyChest();
    const int capacity = view.StackCapacity();
    auto& research = Get<game::ResearchFC>("Research");
    research.mainData.upgradeReqAmount = capacity * 2;
    for (const char* name : {"Field", "Factory", "Market"})
        t.world.FindRoot(name)->GetComponent<game::Facility>()->mainData.upgradeReqAmount = capacity * 3;
    Give(ResourceType::Coin, capacity / 2 - 1);
    EXPECT_NE(Next(), "pay at Research") << "not a trip for a few coins";

    Give(ResourceType::Coin, 1);
    EXPECT_EQ(Next(), "pay at Research") << "half a stack toward the cheapest";

    // Paid down to what the stack holds, the rest is paid in one go.
    research.mainData.upgradeReqAmount = capacity;
    EXPECT_NE(Next(), "pay at Research");
}

TEST_F(Planning, GoodsTheResearchAsksForAreKeptNotSold) {
    EmptyChest();
    SetLevel(Get<game::ResearchFC>("Research"), 2);  // the open step asks 5 lollipops; the market is open
    ASSERT_TRUE(LevelView::IsVisible(Get<game::MarketFC>("Market")));
    Give(ResourceType::Lolipop01, 3);
    EXPECT_NE(Next(), "feed at Market");

    Give(ResourceType::Lolipop01, 2);
    EXPECT_EQ(Next(), "pay at Research") << "now the step is paid";

    SetLevel(Get<game::ResearchFC>("Research"), 3);
    Give(ResourceType::Lolipop01, 1);  // enough to fill the stand
    EXPECT_EQ(Next(), "feed at Market") << "with the research done they are for sale";
}

TEST_F(Planning, ProductsNobodyTakesStayInThePile) {
    EmptyChest();
    SetLevel(Get<game::ResearchFC>("Research"), 3);
    FillProductPile(10);
    EXPECT_EQ(Next(), "collect at Factory");

    // With the market shut, lollipops have no use left on this level.
    Get<game::MarketFC>("Market").GetSceneObject().SetActive(false);
    EXPECT_NE(Next(), "collect at Factory");
}

TEST_F(Planning, AStackFullOfCoinsPaysTheDoorInParts) {
    EmptyChest();
    SetLevel(Get<game::ResearchFC>("Research"), 3);
    for (const char* name : {"Field", "Factory", "Market"})
        SetLevel(*t.world.FindRoot(name)->GetComponent<game::Facility>(), 2);
    // The door asks 60 and the stack holds 40: paying only once it is all carried would never do.
    Give(ResourceType::Coin, 20);
    EXPECT_EQ(Next(), "pay at Door");
}

TEST_F(Planning, AFullStackDeliversItsGoodsBeforeWalkingAFewCoinsToTheDoor) {
    EmptyChest();
    SetLevel(Get<game::ResearchFC>("Research"), 3);
    for (const char* name : {"Field", "Factory", "Market"})
        SetLevel(*t.world.FindRoot(name)->GetComponent<game::Facility>(), 2);
    // A full stack: one coin and lollipops the market's empty stand takes.
    const int capacity = view.StackCapacity();
    Give(ResourceType::Coin, 1);
    Give(ResourceType::Lolipop01, capacity - 1);
    ASSERT_TRUE(view.Refresh(t.world));
    ASSERT_EQ(view.StackRoom(), 0);
    EXPECT_EQ(Next(), "feed at Market");

    // With nowhere for the goods to go, the coin goes to the door to make room.
    Get<game::MarketFC>("Market").GetSceneObject().SetActive(false);
    ASSERT_TRUE(view.Refresh(t.world));
    EXPECT_EQ(Next(), "pay at Door");
}

TEST_F(Planning, TheStandingPointTouchesNoOtherWorkingZone) {
    auto& market = Get<game::MarketFC>("Market");
    SetLevel(Get<game::ResearchFC>("Research"), 3);
    // Move the upgrade zone over one side of the collect zone.
    const std::optional<ZoneView> collect = LevelView::ZoneFor(market, game::FCType::Collect);
    const std::optional<ZoneView> upgrade = LevelView::ZoneFor(market, game::FCType::Upgrade);
    ASSERT_TRUE(collect && upgrade);
    upgrade->collider->GetTransform().SetPosition(collect->Centre() + platform::Vec3(1, 0, 0));
    ASSERT_TRUE(upgrade->Touches(collect->Centre(), view.BodyRadius()));

    market.productPile->InitRes(5);
    market.mainData.productAmount = 5;
    EmptyChest();
    const AutopilotTask task = planner.Next(view, t.world.GetTime().unscaledTime);
    ASSERT_EQ(Describe(task), "collect at Market");
    EXPECT_TRUE(collect->Touches(task.where, view.BodyRadius()));
    EXPECT_FALSE(upgrade->Touches(task.where, view.BodyRadius())) << "its loop would stop the collecting";
}

}  // namespace
}  // namespace sw::app
