// A factory fed by a scripted character for ten simulated minutes. Away from the factory the
// character hands its products over (as to a buyer) and harvests sugar, then walks its round: the
// donate zone, the collect zone, and every other round the upgrade zone, so that production, the
// three loops and two upgrades all happen while items are in flight. After every frame the records agree
// with the piles and the wallet with the stack; at the end every unit of sugar is accounted for:
// what went in was either made into a product or is still in the raw pile.

#include <gtest/gtest.h>


#include "game/player/ResourceObject.h"
#include "tests/game/economy/FactoryLevel.h"
#include "tests/game/economy/ScriptedCarrier.h"
#include "tween/TweenExt.h"

namespace sw::game {
namespace {

using namespace factory_level;

constexpr double HARVEST_EVERY = 0.1;  // seconds between picked-up sugar items
constexpr int HARVEST_UP_TO = 20;      // sugar carried before leaving for the factory

struct Character {
    enum class Task { Harvest, Walk, Stay };

    FactoryScene& w;
    ScriptedCarrier carrier{w};
    int productsSold = 0;
    int round = 0;
    int leg = 0;  // 0 harvest, 1 donate, 2 collect, 3 upgrade
    Task task = Task::Harvest;
    Spot goal = AWAY;
    double until = 0;
    double nextHarvest = 0;

    [[nodiscard]] double Now() const { return carrier.Now(); }

    void SellProducts() { productsSold += carrier.TakeOffAll(ResourceType::Lolipop01); }

    void WalkTo(Spot spot) {
        goal = spot;
        task = Task::Walk;
    }

    // The next leg of the round.
    void NextLeg() {
        leg = (leg + 1) % 4;
        if (leg == 3 && round % 2 == 1) leg = 0;
        if (leg == 0) ++round;
        const Spot legs[] = {AWAY, DONATE, COLLECT, UPGRADE};
        WalkTo(legs[leg]);
    }

    void Frame() {
        switch (task) {
            case Task::Harvest:
                if (Now() >= nextHarvest) {
                    carrier.PickUpSugar();
                    nextHarvest = Now() + HARVEST_EVERY;
                }
                if (w.Wallet(ResourceType::RawSugar) >= HARVEST_UP_TO || w.Stack().IsFull()) NextLeg();
                break;
            case Task::Walk: {
                if (carrier.StepToward(goal)) {
                    if (leg == 0) SellProducts();
                    task = leg == 0 ? Task::Harvest : Task::Stay;
                    until = Now() + (leg == 3 ? 1.5 : 2.0);
                }
                break;
            }
            case Task::Stay:
                if (Now() >= until) NextLeg();
                break;
        }
    }
};

TEST(FactoryFedForTenMinutes, EveryUnitOfSugarIsAccountedForAndTheRecordsAgreeWithThePiles) {
    FactoryScene w;
    w.t.dt = 1.0f / 30.0f;
    FactoryLevel level;
    level.sheet = "asset:factory/one_for_one.json";
    level.wallet["Coin"] = 16;  // both upgrades: 6 then 10
    ASSERT_NO_FATAL_FAILURE(w.Load(level));
    Character character{.w = w};

    int frames = 0;
    while (w.t.world.GetTime().unscaledTime < 600) {
        character.Frame();
        w.t.Step();
        ++frames;

        ASSERT_EQ(w.Record().rawMatAmount, w.RawPile().count()) << "frame " << frames;
        ASSERT_EQ(w.Record().productAmount, w.ProductPile().count() + w.factory->productsOnLine())
            << "frame " << frames;
        int stackSugar = 0;
        int stackProducts = 0;
        for (const auto& item : w.Stack().resources) {
            stackSugar += item && item->type == ResourceType::RawSugar ? 1 : 0;
            stackProducts += item && item->type == ResourceType::Lolipop01 ? 1 : 0;
        }
        ASSERT_EQ(stackSugar, w.Wallet(ResourceType::RawSugar)) << "frame " << frames;
        ASSERT_EQ(stackProducts, w.Wallet(ResourceType::Lolipop01)) << "frame " << frames;
    }
    character.WalkTo(AWAY);
    w.MoveTo(AWAY);
    w.t.StepSeconds(3);  // every flight lands

    const int sugarIn = character.carrier.sugarGiven - w.Wallet(ResourceType::RawSugar);
    const int productsMade = character.productsSold + w.Wallet(ResourceType::Lolipop01) +
                             w.ProductPile().count() + w.factory->productsOnLine();
    EXPECT_EQ(sugarIn, productsMade + w.RawPile().count());
    EXPECT_EQ(w.Record().rawMatAmount, w.RawPile().count());
    EXPECT_EQ(w.Record().productAmount, w.ProductPile().count() + w.factory->productsOnLine());

    // The run did what it was meant to exercise.
    EXPECT_GT(sugarIn, 200);
    EXPECT_GT(character.productsSold, 150);
    EXPECT_EQ(w.Record().level, 2);
    EXPECT_EQ(w.Wallet(ResourceType::Coin), 0);
}

}  // namespace
}  // namespace sw::game
