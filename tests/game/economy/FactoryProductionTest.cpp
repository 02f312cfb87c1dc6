// The factory's production: the offline catch-up before the first frame, the production timer on
// unscaled time, the ride along the line, and where a finished product goes.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/economy/FactoryLevel.h"

namespace sw::game {
namespace {

using namespace factory_level;

// Each test loads a scene with a factory, advances it in small steps and compares the record with
// the piles, the production line and the player's wallet. A record given through the level is
// stamped NOW and has no offline time, while one stored with SaveRecord before Load is dated back,
// so that loading runs the catch-up. After that a tick takes raw items and starts a ride, which
// ends in the product pile or with a waiting player. Measured times may be off by two of these
// frames.
constexpr double FRAME = 1.0 / 60.0;

// Row 0 of factory/sheet.json with the given stock, saved `absence` seconds ago.
FacilityData SavedRecord(std::int32_t raw, std::int32_t product, std::int32_t absence) {
    // Only the stock and the absence vary; with the other values fixed, results can be worked out
    // by hand. An absence of 9 s, for example, holds four whole cycles of 2 s.
    return FacilityData{.level = 0,
                        .timestamp = NOW - absence,
                        .rawMatAmount = raw,
                        .rawMatAmountMax = 10,
                        .rawMatAmountPerCycle = 1,
                        .productAmount = product,
                        .productAmountMax = 20,
                        .productAmountPerCycle = 1,
                        .productionCycle = 2.0f,
                        .upgradeReqAmount = 5};
}

TEST(FactoryProduction, AProductRidesTheLineForTheCycleLessHalfASecond) {
    struct Case {
        int level;
        float cycle;
        double ride;
    };
    // The ride is the cycle less 0.5 s: 2.0 gives 1.5 and 1.5 gives 1.0. It takes both levels to
    // tell this rule from a fixed ride time or a fixed share of the cycle.
    for (const Case c : {Case{0, 2.0f, 1.5}, Case{1, 1.5f, 1.0}}) {
        SCOPED_TRACE(c.level);
        FactoryScene w;
        FactoryLevel level;
        level.record = {{"level", c.level}, {"timestamp", NOW}, {"rawMatAmount", 4}};
        ASSERT_NO_FATAL_FAILURE(w.Load(level));
        ASSERT_FLOAT_EQ(w.Record().productionCycle, c.cycle);
        ASSERT_EQ(w.RawPile().count(), 4) << "no offline time: the stock is untouched";
        const int perCycle = w.Record().rawMatAmountPerCycle;
        const double started = w.t.world.GetTime().unscaledTime;

        w.StepUntil([&] { return w.factory->productsOnLine() > 0; }, 5);
        const double made = w.t.world.GetTime().unscaledTime;
        EXPECT_NEAR(made - started, c.cycle, 2 * FRAME) << "the first tick is one full cycle in";
        EXPECT_EQ(w.factory->productsOnLine(), w.Record().productAmountPerCycle) << "a batch rides together";
        EXPECT_EQ(w.RawPile().count(), 4 - perCycle);
        w.ExpectRecordMatchesPiles();

        // Stepping frame by frame checks the record during the whole ride. If nothing lands, the 5
        // s limit ends the loop and the time check below fails instead of the test hanging.
        while (w.ProductPile().count() == 0 && w.t.world.GetTime().unscaledTime < made + 5) {
            w.t.Step();
            w.ExpectRecordMatchesPiles();
        }
        EXPECT_NEAR(w.t.world.GetTime().unscaledTime - made, c.ride, 2 * FRAME);
        // The batch lands half a second before the next tick, so no second batch has set out yet.
        EXPECT_EQ(w.factory->productsOnLine(), 0);
        EXPECT_EQ(w.ProductPile().count(), w.Record().productAmountPerCycle);
    }
}

TEST(FactoryProduction, TheProductionTimerRunsOnUnscaledTime) {
    FactoryScene w;
    FactoryLevel level;
    level.record = {{"level", 0}, {"timestamp", NOW}, {"rawMatAmount", 3}};
    ASSERT_NO_FATAL_FAILURE(w.Load(level));
    // At scale zero only unscaled time advances, so a timer on scaled time would never reach its
    // first tick.
    w.t.world.GetTime().timeScale = 0;

    w.t.StepSeconds(1.9);
    EXPECT_EQ(w.RawPile().count(), 3);
    w.t.StepSeconds(0.2);
    EXPECT_EQ(w.RawPile().count(), 2) << "the cycle ticked with the game's time stopped";
    // The product counts on the record from the tick on, although its 1.5 s ride has barely begun
    // and the pile does not hold it yet.
    EXPECT_EQ(w.Record().productAmount, 1);
    w.ExpectRecordMatchesPiles();
}

TEST(FactoryProduction, TheCatchUpFillsThePilesBeforeTheFirstTick) {
    struct Case {
        const char* bound;
        std::int32_t absence, raw, product;
        std::int32_t rawAfter, productAfter;
    };
    // A different limit ends the catch-up in each case: 7 raw items allow 7 cycles, 9 s allow 4,
    // and 17 products under a maximum of 20 leave room for 3.
    const Case cases[] = {
        {"raw material", 100'000, 7, 0, 0, 7},
        {"time", 9, 7, 0, 3, 4},
        {"product room", 100'000, 7, 17, 4, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bound);
        FactoryScene w;
        ASSERT_NO_FATAL_FAILURE(w.SaveRecord(SavedRecord(c.raw, c.product, c.absence)));
        ASSERT_NO_FATAL_FAILURE(w.Load());

        EXPECT_EQ(w.Record().rawMatAmount, c.rawAfter);
        EXPECT_EQ(w.Record().productAmount, c.productAfter);
        EXPECT_EQ(w.RawPile().count(), c.rawAfter) << "filled before the first frame ends";
        EXPECT_EQ(w.ProductPile().count(), c.productAfter);
        EXPECT_EQ(w.Record().timestamp, NOW - c.absence) << "the catch-up leaves the span's start alone";

        // In the time case four cycles use 8 of the 9 s. The odd second is not credited to the
        // running timer, or the first tick would come after 1 s.
        w.t.StepSeconds(1.9);
        EXPECT_EQ(w.RawPile().count(), c.rawAfter) << "no tick before a full cycle";
        EXPECT_EQ(w.factory->productsOnLine(), 0);
        w.t.StepSeconds(0.2);
        // Only the time case can go on, with 3 raw items and 4 products. The first case has no raw
        // material left and the last has a full product pile.
        const bool canRun = c.rawAfter > 0 && c.productAfter < 20;
        EXPECT_EQ(w.RawPile().count(), c.rawAfter - (canRun ? 1 : 0));
        EXPECT_EQ(w.factory->productsOnLine(), canRun ? 1 : 0);
        w.ExpectRecordMatchesPiles();
    }
}

TEST(FactoryProduction, AFinishedProductGoesStraightToAWaitingPlayerWithRoom) {
    struct Case {
        const char* name;
        Spot stand;
        float stackCount;
        int coins;  // fill the stack
        bool straightToPlayer;
    };
    const Case cases[] = {
        {"waiting with room", COLLECT, 40, 0, true},
        {"waiting with a full stack", COLLECT, 2, 2, false},
        {"away", AWAY, 40, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FactoryScene w;
        FactoryLevel level;
        level.record = {{"level", 0}, {"timestamp", NOW}, {"rawMatAmount", 1}};
        level.stackCount = c.stackCount;
        // Coins take up places in the stack, so 2 coins fill a stack of 2 and leave no room for
        // the product.
        level.wallet["Coin"] = c.coins;
        ASSERT_NO_FATAL_FAILURE(w.Load(level));
        w.MoveTo(c.stand);

        int mostInPile = 0;
        // The single raw item allows one cycle: its tick comes at 2 s and its ride ends at 3.5 s,
        // so 5 s cover both.
        for (int frame = 0; frame < 5 * 60; ++frame) {
            w.t.Step();
            // The peak is kept because the final counts would look the same if the product entered
            // the pile for a moment and was then collected from it.
            mostInPile = std::max(mostInPile, w.ProductPile().count());
            w.ExpectRecordMatchesPiles();
        }
        ASSERT_EQ(w.RawPile().count(), 0) << "the one cycle ran";
        EXPECT_EQ(w.Wallet(ResourceType::Lolipop01), c.straightToPlayer ? 1 : 0);
        EXPECT_EQ(mostInPile, c.straightToPlayer ? 0 : 1) << "a product handed over never enters the pile";
        EXPECT_EQ(w.Record().productAmount, w.ProductPile().count());
        EXPECT_EQ(w.Record().productAmount, c.straightToPlayer ? 0 : 1);
    }
}

TEST(FactoryProduction, ClearResourcesEmptiesThePilesAndTheLine) {
    FactoryScene w;
    // The catch-up leaves 3 raw items and 3 products. The tick at 2 s then puts one product on the
    // line, so both piles and the line hold something to clear.
    ASSERT_NO_FATAL_FAILURE(w.SaveRecord(SavedRecord(6, 0, 6)));  // three offline cycles
    ASSERT_NO_FATAL_FAILURE(w.Load());
    w.t.StepSeconds(2.1);
    ASSERT_EQ(w.factory->productsOnLine(), 1);
    ASSERT_EQ(w.ProductPile().count(), 3);
    ASSERT_EQ(w.RawPile().count(), 2);
    // Moving the clock on makes the new timestamp differ from both NOW and the saved time.
    w.clock.Clock().SetSeconds(NOW + 50);

    w.factory->ClearResources();
    EXPECT_EQ(w.Record().rawMatAmount, 0);
    EXPECT_EQ(w.Record().productAmount, 0);
    EXPECT_EQ(w.Record().timestamp, NOW + 50);
    w.t.Step();
    w.ExpectRecordMatchesPiles();
    EXPECT_EQ(w.factory->productsOnLine(), 0);

    // Four seconds outlast the rest of the old ride, about 1.4 s, and a whole production cycle.
    w.t.StepSeconds(4);  // the rider that was on its way never lands, and nothing is made
    EXPECT_EQ(w.ProductPile().count(), 0);
    EXPECT_EQ(w.RawPile().count(), 0);
    w.ExpectRecordMatchesPiles();
}

}  // namespace
}  // namespace sw::game
