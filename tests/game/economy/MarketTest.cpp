/*
 * Plays a market through its whole trade in a small test world: customers queue, buy items from
 * the stand, pay in coins and go home, while the player donates, collects or upgrades by standing
 * in zones. A test describes a starting level, loads it, advances simulated time and then compares
 * the saved record with what the scene shows, because the two have to agree. Changes to the level
 * or the clock come before the step they are meant to affect. Expected times rest on one sale a
 * second and on flights of about half a second, so the waits are chosen to fall clearly before or
 * after those moments.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/economy/Customer.h"
#include "game/economy/MarketFC.h"
#include "game/economy/ProductModel.h"
#include "platform/core/FrameTime.h"
#include "platform/haptics/HapticsService.h"
#include "platform/save/SaveService.h"
#include "tests/game/economy/MarketLevel.h"
#include "tests/support/Expect.h"
#include "tween/TweenExt.h"

namespace sw::game {
namespace {

using platform::Ref;
using platform::SceneObject;
using platform::Vec3;
using sw::test::Vec3Near;
using test_level::MarketLevel;
namespace spot = test_level::spot;

constexpr const char* MARKET_KEY = "Facility/7e1f0a3b-5c2d-4e6f-8a9b-aabbccddeeff";

// Fixture that reads the market's visible side by child name, so the tests can set it against the
// record. The names "Skin0" and up, "Bubble/Main" and "Bubble/Sub" have to match the scene.
struct Market : test_level::MarketWorld {
    [[nodiscard]] bool SkinActive(int i) const {
        return Root("Market")
            .GetTransform()
            .Find("Skin" + std::to_string(i))
            ->GetSceneObject()
            .IsActiveSelf();
    }
    [[nodiscard]] std::string BubbleText(const char* label) const {
        return Root("Market")
            .GetTransform()
            .Find(std::string("Bubble/") + label)
            ->GetSceneObject()
            .GetComponent<platform::WorldText>()
            ->text;
    }
    // Looks at direct children only and returns the first model found. Null means the hand is
    // empty, which the sale test uses both before the product arrives and after it has gone back.
    [[nodiscard]] ProductModel* ModelUnder(const platform::Transform& node) const {
        for (int i = 0; i < node.ChildCount(); ++i) {
            if (auto* model = node.GetChild(i)->GetSceneObject().GetComponent<ProductModel>()) return model;
        }
        return nullptr;
    }
    [[nodiscard]] int LiveItemsOf(ResourceType kind) const {
        int n = 0;
        for (const ResourceObject* item : t.world.FindObjectsOfType<ResourceObject>())
            n += item->type == kind ? 1 : 0;
        return n;
    }
};

// One market world per case, for the tests that run a table of levels.
struct MarketRun : Market {
    // googletest declares TestBody pure virtual, so a fixture created as a plain local object has
    // to define it. The framework does not call SetUp or TearDown on such an object either, so the
    // world has to be usable as soon as it is constructed.
    void TestBody() override {}
};

TEST_F(Market, StartsFromTheRecordAfterCatchingUpOnTheSecondsAway) {
    MarketLevel level;
    level.rawMatAmount = 4;
    level.productAmount = 3;
    level.timestamp -= 2;  // two seconds away: two sales of five coins at one second a sale
    LoadMarket(level);
    // Two sales take two of the four items, 4 - 2 = 2, and add ten coins to the three, 3 + 2 * 5 =
    // 13. The piles on the scene must hold the same numbers as the record.
    EXPECT_EQ(Record().rawMatAmount, 2);
    EXPECT_EQ(Record().productAmount, 13);
    EXPECT_EQ(Stand().count(), 2);
    EXPECT_EQ(Coins().count(), 13);
    EXPECT_EQ(Stand().maxAmount, 6);
    EXPECT_EQ(Coins().maxAmount, 40);
    EXPECT_EQ(BubbleText("Main"), "3 <c>");
    EXPECT_EQ(BubbleText("Sub"), "LV1");
    // The catch-up serves nobody: the queue is as it began.
    EXPECT_EQ(t.world.FindObjectsOfType<Customer>().size(), 4u);
}

TEST(MarketLevels, ShowsTheSkinOfItsLevelAndTheBubbleBelowTheLastLevel) {
    for (int lv : {0, 1, 2}) {
        SCOPED_TRACE(lv);
        // A new world for each level, so a skin or bubble left over from the previous pass cannot
        // satisfy the checks.
        MarketRun world;
        MarketLevel level;
        level.level = lv;
        world.LoadMarket(level);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(world.SkinActive(i), i == lv) << "skin " << i;
        // Level 2 is the last one here, so only levels 0 and 1 still have an upgrade to announce.
        // The text counts from one: level 0 reads "LV1".
        EXPECT_EQ(world.market->infoBubble->GetSceneObject().IsActiveSelf(), lv < 2);
        EXPECT_EQ(world.BubbleText("Sub"), "LV" + std::to_string(lv + 1));
    }
}

TEST_F(Market, OneSalePaysFiveCoinsCountedAtOnceThatLandHalfASecondLater) {
    MarketLevel level;
    level.rawMatAmount = 2;
    LoadMarket(level);
    // Taken before the sale, because the buyer leaves the queue with it and the front place may
    // then belong to another customer.
    const platform::Transform& hands = *Lineup().customers.front()->liftCandyNode;
    const Vec3 handsInQueue = hands.Position();
    ASSERT_TRUE(StepToSale());

    // The record takes the full payment at the moment of sale, while the five coins are still in
    // the air. A save made during the flight therefore already includes them.
    EXPECT_EQ(Record().productAmount, 5);
    EXPECT_EQ(Record().rawMatAmount, 1);
    EXPECT_EQ(Stand().count(), 1);
    ASSERT_EQ(Coins().count(), 5);
    // Paid from the buyer's hands, where it stood when it turned to go home.
    const Vec3 paidAt = Coins().objectList.front()->GetTransform().Position();
    EXPECT_TRUE(Vec3Near(paidAt, handsInQueue, 0.5f));
    // The coins share one starting point, hence the tight tolerance here. The looser half unit
    // above allows for the buyer having moved a little since it stood in the queue.
    for (const auto& coin : Coins().objectList) {
        EXPECT_TRUE(coin->IsFlying());
        EXPECT_TRUE(Vec3Near(coin->GetTransform().Position(), paidAt, 1e-4f));
    }
    t.StepSeconds(0.3);
    for (const auto& coin : Coins().objectList)
        EXPECT_TRUE(coin->IsFlying());
    // 0.3 + 0.25 = 0.55 s after the sale, just past the half-second flight. Each coin must then
    // hang under the anchor with its own index, which keeps the pile in order.
    t.StepSeconds(0.25);
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const ResourceObject& coin = *Coins().objectList[i];
        EXPECT_FALSE(coin.IsFlying());
        EXPECT_EQ(coin.GetTransform().Parent(), Coins().anchors[i].Get());
    }
}

TEST(MarketSale, TheCustomerCarriesTheProductTheWayItsModelSays) {
    struct Case {
        const char* model;
        HoldingType holding;
        const char* walk;
        bool lifted;
    };
    const Case cases[] = {
        {"asset:player/lolipop_model.json", HoldingType::Lift, "WalkingProp02", true},
        {"asset:market/hold_model.json", HoldingType::Hold, "WalkingProp01", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.walk);
        MarketRun world;
        MarketLevel level;
        level.rawMatAmount = 1;
        level.productModel = c.model;
        world.LoadMarket(level);
        // Held through a Ref so that the buyer can still be examined after it has left the queue,
        // and so that a destroyed customer would show up as null further down.
        const Ref<Customer> buyer = world.Lineup().customers.front();
        // The two hand nodes swap roles with the holding type. The product must arrive at one of
        // them and leave the other empty.
        const platform::Transform& carried = c.lifted ? *buyer->liftCandyNode : *buyer->holdCandyNode;
        const platform::Transform& free = c.lifted ? *buyer->holdCandyNode : *buyer->liftCandyNode;
        ASSERT_TRUE(world.StepToSale());

        EXPECT_EQ(buyer->holdingType, c.holding);
        EXPECT_EQ(buyer->animator->CurrentState(), c.walk);
        EXPECT_EQ(world.ModelUnder(carried), nullptr);  // still on its way
        world.t.StepSeconds(0.55);
        ASSERT_NE(buyer.Get(), nullptr);
        ProductModel* model = world.ModelUnder(carried);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->type, c.holding);
        EXPECT_EQ(world.ModelUnder(free), nullptr);
        // The item itself was used up: the model stands for it.
        EXPECT_EQ(world.LiveItemsOf(ResourceType::Lolipop01), 0);

        // Once home, the model no longer hangs under the buyer's hand and could not be found
        // there, so a handle is kept to check that it was returned to its pool and not destroyed.
        const Ref<ProductModel> kept(*model);
        world.t.StepSeconds(3);
        // Home: the customer and its product are back in their pools, off the scene.
        ASSERT_NE(buyer.Get(), nullptr);
        EXPECT_FALSE(buyer->GetSceneObject().IsActiveInHierarchy());
        EXPECT_FALSE(buyer->homePool->IsSpawned(buyer->GetSceneObject()));
        ASSERT_NE(kept.Get(), nullptr);
        EXPECT_FALSE(kept->GetSceneObject().IsActiveInHierarchy());
        EXPECT_EQ(world.ModelUnder(carried), nullptr);
    }
}

TEST_F(Market, AnEmptyStandSellsNothingAndTheQueueWaits) {
    LoadMarket();
    std::vector<Customer*> queue;
    for (const auto& customer : Lineup().customers)
        queue.push_back(customer.Get());
    // Longer than two sale intervals, so a market that sold without stock would have done so by
    // now.
    t.StepSeconds(2.5);
    EXPECT_EQ(Record().productAmount, 0);
    EXPECT_EQ(Coins().count(), 0);
    ASSERT_EQ(Lineup().customers.size(), queue.size());
    // Same customers in the same order: a wait must not reorder the queue or replace anyone in it.
    for (std::size_t k = 0; k < queue.size(); ++k)
        EXPECT_EQ(Lineup().customers[k].Get(), queue[k]);
}

TEST_F(Market, SalesKeepTheirPaceWhenTheGameIsSlowedDown) {
    MarketLevel level;
    level.rawMatAmount = 3;
    LoadMarket(level);
    platform::Time::SetTimeScale(0.1f);
    // At a tenth of the speed this is only 0.21 s of scaled time, too short for a single sale. Two
    // sales, 2 * 5 = 10 coins and 3 - 2 = 1 item left, show that the pace follows unscaled time.
    t.StepSeconds(2.1);  // unscaled
    // The time scale is set through a static call, so it is put back before anything else runs.
    platform::Time::SetTimeScale(1);
    EXPECT_EQ(Record().productAmount, 10);
    EXPECT_EQ(Record().rawMatAmount, 1);
}

TEST_F(Market, TheDonateZoneFillsTheStandUpToItsCapacityWhileThePlayerStaysInIt) {
    MarketLevel level;
    level.wallet = {{"Coin", 0}, {"Lolipop01", 8}};
    LoadMarket(level);
    StandAt(spot::DONATE);
    t.StepSeconds(0.4);  // well before the first sale
    // The stand holds six, so six of the player's eight items move over and two stay, both in the
    // wallet and on the carried stack.
    EXPECT_EQ(Stand().count(), 6);
    EXPECT_EQ(Record().rawMatAmount, 6);
    EXPECT_EQ(PlayerRes::GetRes(ResourceType::Lolipop01), 2);
    EXPECT_EQ(StackCountOf(ResourceType::Lolipop01), 2);

    StandAt(spot::AWAY);
    // The sale frees one place, 6 - 1 = 5. A donation loop still running after the player left
    // would fill it again from the two items kept.
    ASSERT_TRUE(StepToSale());
    t.StepSeconds(0.5);  // room on the stand again, but the player has gone
    EXPECT_EQ(Stand().count(), 5);
    EXPECT_EQ(Record().rawMatAmount, 5);
    EXPECT_EQ(PlayerRes::GetRes(ResourceType::Lolipop01), 2);
}

TEST_F(Market, TheCollectZoneHandsCoinsOverUntilTheStackIsFull) {
    MarketLevel level;
    level.productAmount = 7;
    level.stackCount = 5;
    LoadMarket(level);
    // Moved on after loading, so the timestamp checked at the end can only come from collecting
    // and not from the load.
    clock.Clock().SetSeconds(test_level::CLOCK_NOW + 50);
    StandAt(spot::COLLECT);
    t.StepSeconds(0.8);
    // The carried stack has room for five, so two of the seven coins stay on the pile and in the
    // record.
    EXPECT_EQ(PlayerRes::GetRes(ResourceType::Coin), 5);
    EXPECT_EQ(StackCountOf(ResourceType::Coin), 5);
    EXPECT_EQ(Record().productAmount, 2);
    EXPECT_EQ(Coins().count(), 2);
    // Taking coins restarts the offline span.
    EXPECT_EQ(Record().timestamp, static_cast<int>(test_level::CLOCK_NOW) + 50);
}

// What a market's upgrade brings beyond what every facility's does (FacilityUpgradeTest).
TEST_F(Market, TheNextLevelBringsItsRowsStandCoinPileAndSkin) {
    MarketLevel level;
    level.wallet = {{"Coin", 10}, {"Lolipop01", 0}};
    LoadMarket(level);
    StandAt(spot::UPGRADE);
    t.StepSeconds(1);

    // Level 0 had five coins a sale, a stand of six and a pile of forty, so each value below shows
    // that the new row was applied.
    EXPECT_EQ(Record().level, 1);
    EXPECT_EQ(Record().productAmountPerCycle, 6);
    EXPECT_EQ(Stand().maxAmount, 8);
    EXPECT_EQ(Coins().maxAmount, 60);
    EXPECT_TRUE(SkinActive(1));
    EXPECT_FALSE(SkinActive(0));
}

TEST_F(Market, WalkingFromCollectingIntoTheOverlappingUpgradeZoneStopsCollecting) {
    MarketLevel level;
    level.productAmount = 30;
    level.wallet = {{"Coin", 2}, {"Lolipop01", 0}};
    LoadMarket(level);
    StandAt(spot::COLLECT);
    t.StepSeconds(0.1);
    const int collected = PlayerRes::GetRes(ResourceType::Coin) - 2;
    EXPECT_GT(collected, 0);

    StandAt(spot::COLLECT_AND_UPGRADE);
    // Read after the move, since coins may still change hands on the way. From here on the pile
    // must stand still while the wallet shrinks.
    const int coinsLeft = Record().productAmount;
    const int carried = PlayerRes::GetRes(ResourceType::Coin);
    t.StepSeconds(0.15);
    EXPECT_EQ(Record().productAmount, coinsLeft);
    EXPECT_EQ(Coins().count(), coinsLeft);
    EXPECT_LT(PlayerRes::GetRes(ResourceType::Coin), carried);  // paying instead

    // Leaving the collect zone ends the upgrade loop too: they share one handle.
    StandAt(spot::UPGRADE);
    const int left = PlayerRes::GetRes(ResourceType::Coin);
    t.StepSeconds(0.3);
    EXPECT_EQ(PlayerRes::GetRes(ResourceType::Coin), left);
    EXPECT_EQ(Record().productAmount, coinsLeft);
}

TEST_F(Market, TheInfoZoneEnlargesTheBubbleWhileThePlayerStands) {
    LoadMarket();
    const platform::Transform& bubble = market->infoBubble->GetTransform();
    StandAt(spot::INFO);
    t.StepSeconds(0.3);
    EXPECT_TRUE(Vec3Near(bubble.LocalScale(), Vec3{1.5f, 1.5f, 1.5f}));
    StandAt(spot::AWAY);
    t.StepSeconds(0.3);
    EXPECT_TRUE(Vec3Near(bubble.LocalScale(), Vec3{1, 1, 1}));
}

TEST_F(Market, AppearingResetsTheSkinAndPulsesItOnce) {
    LoadMarket();
    platform::Transform& skin = Root("Market").GetTransform().Find("Skin0")->GetSceneObject().GetTransform();
    // An odd scale set beforehand makes the reset visible. It is checked straight after the call,
    // with no frame stepped in between.
    skin.SetLocalScale({0.2f, 0.2f, 0.2f});
    const int effects = market->upgradeVFX->PlayCount();
    market->UnlockAtFirstTime();
    EXPECT_TRUE(Vec3Near(skin.LocalScale(), Vec3{1, 1, 1}));
    EXPECT_EQ(market->upgradeVFX->PlayCount(), effects + 1);
    // The pulse peaks at 1.4 after about 0.42 s and is back at 1 after as long again. The wider
    // tolerance is there because a frame need not fall exactly on the peak.
    t.StepSeconds(0.42);
    EXPECT_TRUE(Vec3Near(skin.LocalScale(), Vec3{1.4f, 1.4f, 1.4f}, 0.02f));
    t.StepSeconds(0.42);
    EXPECT_TRUE(Vec3Near(skin.LocalScale(), Vec3{1, 1, 1}));
}

}  // namespace
}  // namespace sw::game
