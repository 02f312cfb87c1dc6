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

// Harvest away from the factory (handing the products over on arrival), then the donate zone,
// the collect zone, and every other round the upgrade zone.
struct Character {
    enum Stop { HARVEST, DONATE_STOP, COLLECT_STOP, UPGRADE_STOP };

    explicit Character(FactoryScene& w) : carrier{w} {}

    ScriptedCarrier carrier;
    int productsSold = 0;
    ScriptedRound round{
        carrier,
        {{.spot = AWAY,
          .stay = 2.0,
          .harvest = true,
          .onArrival = [this] { productsSold += carrier.TakeOffAll(ResourceType::Lolipop01); }},
         {.spot = DONATE, .stay = 2.0},
         {.spot = COLLECT, .stay = 2.0},
         {.spot = UPGRADE, .stay = 1.5}},
        [](int stop, int rounds) {
            const int next = (stop + 1) % 4;
            return next == UPGRADE_STOP && rounds % 2 == 1 ? HARVEST : next;
        }};
};

TEST(FactoryFedForTenMinutes, EveryUnitOfSugarIsAccountedForAndTheRecordsAgreeWithThePiles) {
    FactoryScene w;
    w.t.dt = 1.0f / 30.0f;
    FactoryLevel level;
    level.sheet = "asset:factory/one_for_one.json";
    level.wallet["Coin"] = 16;  // both upgrades: 6 then 10
    ASSERT_NO_FATAL_FAILURE(w.Load(level));
    Character character(w);

    int frames = 0;
    while (w.t.world.GetTime().unscaledTime < 600) {
        character.round.Frame();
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
