// The factory's zone loops: feeding raw material, collecting products, the info bubble, and a walk
// from the collect zone into the overlapping upgrade zone.

#include <gtest/gtest.h>

#include "game/economy/FacilitiesManager.h"
#include "tests/game/economy/FactoryLevel.h"

namespace sw::game {
namespace {

using namespace factory_level;

// The tests move the player between zone spots and check that each zone's loop runs just while the
// player stands there, and that wallet, stack, record and piles agree on what it moved. Each loop
// has its own tween on the factory, so two can run at once where zones overlap. The collecting
// tests store this record before loading: without raw material no production disturbs the product
// count, and a timestamp 100 s old makes a refresh to NOW visible.
FacilityData StockedRecord(std::int32_t product) {
    return FacilityData{.level = 0,
                        .timestamp = NOW - 100,
                        .rawMatAmount = 0,
                        .rawMatAmountMax = 10,
                        .rawMatAmountPerCycle = 1,
                        .productAmount = product,
                        .productAmountMax = 20,
                        .productAmountPerCycle = 1,
                        .productionCycle = 2.0f,
                        .upgradeReqAmount = 5};
}

TEST(FactoryZones, DonatingFillsTheRawPileUpToItsCapacityAndStopsOnLeaving) {
    FactoryScene w;
    FactoryLevel level;
    level.wallet["RawSugar"] = 15;
    level.wallet["Coin"] = 3;
    ASSERT_NO_FATAL_FAILURE(w.Load(level));

    w.MoveTo(DONATE);
    // MoveTo has already let the zone react when it returns, so the tween can be checked at once.
    EXPECT_TRUE(w.factory->resDonateTween.isTweening());
    // One second is shorter than the 2 s production cycle, so no tick takes raw items out while
    // the pile fills. Of 15 sugar 10 go in, and the 5 left with 3 coins make the stack's 8.
    w.t.StepSeconds(1);
    EXPECT_EQ(w.RawPile().count(), 10) << "the row's capacity";
    EXPECT_EQ(w.Record().rawMatAmount, 10);
    EXPECT_EQ(w.Wallet(ResourceType::RawSugar), 5);
    EXPECT_EQ(w.Wallet(ResourceType::Coin), 3) << "only the raw kind is taken";
    EXPECT_EQ(w.Stack().Count(), 8);

    w.MoveTo(AWAY);
    // The pile is full by now, so its count could not show whether the loop stopped; the tween's
    // state can.
    EXPECT_TRUE(w.factory->resDonateTween.isNotTweening());
    w.ExpectRecordMatchesPiles();
}

TEST(FactoryZones, CollectingFillsTheStackAndRefreshesTheTimestamp) {
    FactoryScene w;
    ASSERT_NO_FATAL_FAILURE(w.SaveRecord(StockedRecord(5)));
    FactoryLevel level;
    // With room for 3 of the 5 products, the stack ends the collecting and 2 stay in the pile.
    level.stackCount = 3;
    ASSERT_NO_FATAL_FAILURE(w.Load(level));
    ASSERT_EQ(w.ProductPile().count(), 5);

    w.MoveTo(COLLECT);
    w.t.StepSeconds(1);
    EXPECT_EQ(w.Wallet(ResourceType::Lolipop01), 3) << "up to the stack's capacity";
    EXPECT_EQ(w.Record().productAmount, 2);
    EXPECT_EQ(w.Record().timestamp, NOW);
    w.ExpectRecordMatchesPiles();

    w.MoveTo(AWAY);
    EXPECT_TRUE(w.factory->playerCollectTween.isNotTweening());
}

// A building of the level that will take the factory's product only at a later step: until then
// the stack holds the product back, and a collect tick must leave it where it is.
class LaterProductTaker : public Facility {
  public:
    [[nodiscard]] bool TakesLater(ResourceType kind) const override {
        return kind == ResourceType::Lolipop01;
    }
};

TEST(FactoryZones, AProductTheStackHoldsBackStaysInThePileAndOnTheRecord) {
    FactoryScene w;
    ASSERT_NO_FATAL_FAILURE(w.SaveRecord(StockedRecord(5)));
    ASSERT_NO_FATAL_FAILURE(w.Load());
    platform::SceneObject& later = w.t.world.CreateObject("LaterTaker");
    // The taker is added after Load, so that it joins the registry of the scene under test.
    FacilitiesManager::instance->facilities.emplace_back(later.AddComponent<LaterProductTaker>());
    // The two checks belong together: the stack has room and still refuses the kind, so an empty
    // wallet below cannot be put down to a full stack.
    ASSERT_FALSE(w.Stack().IsFull());
    ASSERT_FALSE(w.Stack().Accepts(ResourceType::Lolipop01));

    w.MoveTo(COLLECT);
    w.t.StepSeconds(1);
    EXPECT_EQ(w.Wallet(ResourceType::Lolipop01), 0);
    EXPECT_EQ(w.ProductPile().count(), 5);
    EXPECT_EQ(w.Record().productAmount, 5) << "no product left, so none is counted out";
}

TEST(FactoryZones, TheInfoZoneGrowsTheBubbleAndLeavingShrinksIt) {
    FactoryScene w;
    ASSERT_NO_FATAL_FAILURE(w.Load());
    w.MoveTo(INFO);
    // The scale is compared with its end value, so the growth must be finished within 0.3 s, not
    // just under way.
    w.t.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(w.Bubble().GetTransform().LocalScale().x, 1.5f);
    w.MoveTo(AWAY);
    w.t.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(w.Bubble().GetTransform().LocalScale().x, 1.0f);
}

TEST(FactoryZones, WalkingFromCollectIntoTheOverlappingUpgradeZoneRunsBothLoopsThenOnlyTheUpgrade) {
    FactoryScene w;
    ASSERT_NO_FATAL_FAILURE(w.SaveRecord(StockedRecord(20)));
    FactoryLevel level;
    level.wallet["Coin"] = 10;
    ASSERT_NO_FATAL_FAILURE(w.Load(level));

    w.MoveTo(COLLECT);
    // The steps are kept short so that products remain in the pile and the growing count in the
    // next zone can be seen.
    w.t.StepSeconds(0.2);
    EXPECT_TRUE(w.factory->playerCollectTween.isTweening());
    EXPECT_TRUE(w.factory->upgradeResTween.isNotTweening());
    const int collectedBefore = w.Wallet(ResourceType::Lolipop01);
    EXPECT_GT(collectedBefore, 0);
    EXPECT_EQ(w.Wallet(ResourceType::Coin), 10);

    w.MoveTo(COLLECT_AND_UPGRADE);
    w.t.StepSeconds(0.2);
    EXPECT_TRUE(w.factory->playerCollectTween.isTweening()) << "entering the upgrade zone keeps collecting";
    EXPECT_TRUE(w.factory->upgradeResTween.isTweening());
    EXPECT_GT(w.Wallet(ResourceType::Lolipop01), collectedBefore);
    EXPECT_LT(w.Wallet(ResourceType::Coin), 10);
    // Coins paid must equal the drop in the open price, which starts at 5: with 3 still to pay, 2
    // are gone and the wallet holds 8. This works only while the level is still 0.
    EXPECT_EQ(w.Wallet(ResourceType::Coin), 10 - (5 - w.Record().upgradeReqAmount));

    w.MoveTo(UPGRADE);
    EXPECT_TRUE(w.factory->playerCollectTween.isNotTweening());
    // Read after the move, because the collect loop may still hand over products until the player
    // has left its zone.
    const int collectedAtExit = w.Wallet(ResourceType::Lolipop01);
    w.t.StepSeconds(1);
    EXPECT_EQ(w.Wallet(ResourceType::Lolipop01), collectedAtExit);
    EXPECT_EQ(w.Record().level, 1) << "the payments went on to the level";
    // The 10 coins less the price of 5: although the player stays in the zone, nothing has gone
    // towards the next level yet.
    EXPECT_EQ(w.Wallet(ResourceType::Coin), 5);
    w.ExpectRecordMatchesPiles();
}

}  // namespace
}  // namespace sw::game
