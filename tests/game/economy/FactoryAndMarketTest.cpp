// A factory and a market in one level, fed by a scripted character for ten simulated minutes. The
// character harvests sugar away from both, drops it at the factory, collects the factory's
// products, drops them on the market's stand, collects the coins the customers pay, pays every
// other round into the factory's upgrade zone and spends the rest away from both. After every
// frame each record agrees with its piles and the wallet with the stack; at the end every unit is
// accounted for: sugar went into a product or is still in the raw pile, and every product sold
// paid its coins, each of which is carried, in the coin pile, paid in or spent.

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "game/economy/MarketFC.h"
#include "game/flow/IdleConst.h"
#include "game/player/ResourceObject.h"
#include "platform/pool/ObjectPool.h"
#include "tests/game/economy/FactoryLevel.h"
#include "tests/game/economy/MarketLevel.h"
#include "tests/game/economy/ScriptedCarrier.h"
#include "tests/support/LevelBuilder.h"
#include "tween/TweenExt.h"

namespace sw::game {
namespace {

using namespace factory_level;

constexpr double MAX_WAIT = 20;    // seconds the character waits at most for the market
constexpr int COINS_PER_SALE = 5;  // every row of the market's steady sheet
constexpr int FACTORY_REQ[] = {6, 10, 0};

// The market stands this far from the factory, beyond the character's harvest spot; its own
// spots are moved with it.
constexpr platform::Vec3 MARKET_AT{0, 0, -26};
constexpr Spot MarketSpot(platform::Vec3 local) {
    return {local.x + MARKET_AT.x, local.z + MARKET_AT.z};
}
constexpr Spot MARKET_DONATE = MarketSpot(test_level::spot::DONATE);
constexpr Spot MARKET_COLLECT = MarketSpot(test_level::spot::COLLECT);

// The factory level with the market added: its product model, its place in the registry and its
// root object.
std::string LevelText() {
    FactoryLevel factory;
    factory.sheet = "asset:factory/one_for_one.json";
    factory.stackCount = 120;
    test_level::MarketLevel market;
    market.sheet = "asset:market/steady_sheet.json";
    market.timestamp = NOW;

    sw::test::LevelBuilder doc(factory.Text());
    doc.Component("GameManager/Catalogue", "IdleConst")["productModelDict"]["Lolipop01"] =
        market.productModel;
    doc.Component("GameManager/Facilities", "FacilitiesManager")["facilities"].push_back("Market");
    Json marketObject = market.Market();
    marketObject["transform"] = {{"position", {MARKET_AT.x, MARKET_AT.y, MARKET_AT.z}}};
    doc.AddRoot(marketObject);
    return doc.Text();
}

struct Level : FactoryScene {
    void LoadBoth() {
        platform::LogCapture log;
        const platform::Status loaded = t.LoadScene(LevelText());
        ASSERT_TRUE(loaded) << loaded.ErrorMessage();
        factory = t.world.FindRoot("Factory")->GetComponent<FactoryFC>();
        market = t.world.FindRoot("Market")->GetComponent<MarketFC>();
        ASSERT_NE(factory, nullptr);
        ASSERT_NE(market, nullptr);
        t.Step();
        EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
    }
    [[nodiscard]] ResourcePile& Stand() const { return *market->rawMatPile; }
    [[nodiscard]] ResourcePile& Coins() const { return *market->productPile; }
    [[nodiscard]] FacilityData& MarketRecord() const { return market->mainData; }
    [[nodiscard]] int StackCountOf(ResourceType kind) const {
        int n = 0;
        for (const auto& item : Stack().resources)
            n += item && item->type == kind ? 1 : 0;
        return n;
    }

    MarketFC* market = nullptr;
};

// Harvest away from both (spending the coins on arrival), the factory's donate and collect zones,
// the market's stand and coin pile (back to the stand while products are left), and every other
// round the factory's upgrade zone. At the market it stays until the stop has done its work, or
// MAX_WAIT seconds longer at most.
struct Character {
    enum Stop {
        HARVEST,
        FACTORY_DONATE,
        FACTORY_COLLECT,
        MARKET_DONATE_STOP,
        MARKET_COLLECT_STOP,
        UPGRADE_STOP
    };

    explicit Character(Level& level) : w(level), carrier{level} { round.maxWait = MAX_WAIT; }

    Level& w;
    ScriptedCarrier carrier;
    int coinsSpent = 0;
    ScriptedRound round{
        carrier,
        {{.spot = AWAY,
          .stay = 2.0,
          .harvest = true,
          .onArrival = [this] { coinsSpent += carrier.TakeOffAll(ResourceType::Coin); }},
         {.spot = DONATE, .stay = 2.0},
         {.spot = COLLECT, .stay = 2.0},
         // The products are on the stand, or the stand is full.
         {.spot = MARKET_DONATE,
          .stay = 2.0,
          .done =
              [this] {
                  return w.Wallet(ResourceType::Lolipop01) == 0 ||
                         w.Stand().count() >= w.MarketRecord().rawMatAmountMax;
              }},
         // The stand is sold out and its coins collected, or the stack is full.
         {.spot = MARKET_COLLECT,
          .stay = 2.0,
          .done =
              [this] { return (w.Stand().count() == 0 && w.Coins().count() == 0) || w.Stack().IsFull(); }},
         {.spot = UPGRADE, .stay = 1.5}},
        [this](int stop, int rounds) {
            if (stop == MARKET_COLLECT_STOP && w.Wallet(ResourceType::Lolipop01) > 0 && !w.Stack().IsFull())
                return static_cast<int>(MARKET_DONATE_STOP);
            const int next = (stop + 1) % 6;
            return next == UPGRADE_STOP && rounds % 2 == 1 ? static_cast<int>(HARVEST) : next;
        }};
};

// Coins made so far: every spawn from the coin item's pool, reuses included.
int CoinsMade() {
    const platform::SceneObject* coin = IdleConst::GetResTemplate(ResourceType::Coin);
    return coin ? static_cast<int>(platform::ObjectPool::Of(*coin).SpawnCount()) : 0;
}

// Steps the level, noting each sale (the front customer leaves), each coin paid into the
// factory's upgrade zone.
struct Tally {
    Level& w;
    int sold = 0;
    int paid = 0;

    [[nodiscard]] const Customer* Front() const {
        const auto& queue = w.market->lineup->customers;
        return queue.empty() ? nullptr : queue.front().Get();
    }
    void Step() {
        const Customer* front = Front();
        const int level = w.Record().level;
        const int owed = w.Record().upgradeReqAmount;
        w.t.Step();
        if (Front() != front) ++sold;
        paid += w.Record().level == level ? owed - w.Record().upgradeReqAmount : owed;
    }
};

TEST(FactoryAndMarket, SugarBecomesProductsAndProductsBecomeCoinsWithEveryUnitAccountedFor) {
    Level w;
    w.t.dt = 1.0f / 30.0f;
    ASSERT_NO_FATAL_FAILURE(w.LoadBoth());
    Character character(w);
    Tally tally{.w = w};

    int frames = 0;
    while (w.t.world.GetTime().unscaledTime < 600) {
        character.round.Frame();
        tally.Step();
        ++frames;

        ASSERT_EQ(w.Record().rawMatAmount, w.RawPile().count()) << "frame " << frames;
        ASSERT_EQ(w.Record().productAmount, w.ProductPile().count() + w.factory->productsOnLine())
            << "frame " << frames;
        ASSERT_EQ(w.MarketRecord().rawMatAmount, w.Stand().count()) << "frame " << frames;
        ASSERT_EQ(w.MarketRecord().productAmount, w.Coins().count()) << "frame " << frames;
        ASSERT_EQ(w.market->lineup->customers.size(), 4u) << "frame " << frames;
        for (const ResourceType kind : {ResourceType::RawSugar, ResourceType::Lolipop01, ResourceType::Coin})
            ASSERT_EQ(w.StackCountOf(kind), w.Wallet(kind)) << "frame " << frames;
    }
    // Away from every zone until the flights land and the sales stop.
    character.carrier.Body().SetPosition({AWAY.x, 0, AWAY.z});
    const double end =
        w.t.world.GetTime().unscaledTime + 3 + w.Stand().count() * w.MarketRecord().productionCycle;
    while (w.t.world.GetTime().unscaledTime < end)
        tally.Step();
    const int sold = tally.sold;
    const int paid = tally.paid;

    // Sales stop only when the stand is sold out or the coin pile has no room left.
    EXPECT_TRUE(w.Stand().count() == 0 || w.Coins().count() >= w.MarketRecord().productAmountMax)
        << w.Stand().count() << " products left, " << w.Coins().count() << " coins";

    // Sugar: made into a product or still in the raw pile.
    const int sugarIn = character.carrier.sugarGiven - w.Wallet(ResourceType::RawSugar);
    const int productsMade = sold + w.Stand().count() + w.Wallet(ResourceType::Lolipop01) +
                             w.ProductPile().count() + w.factory->productsOnLine();
    EXPECT_EQ(sugarIn, productsMade + w.RawPile().count());

    // Coins: five per product sold; each is carried, in the coin pile, paid in or spent.
    EXPECT_EQ(CoinsMade(), sold * COINS_PER_SALE);
    EXPECT_EQ(w.Wallet(ResourceType::Coin) + w.Coins().count() + paid + character.coinsSpent,
              sold * COINS_PER_SALE);
    int paidByLevels = FACTORY_REQ[w.Record().level] - w.Record().upgradeReqAmount;
    for (int lv = 0; lv < w.Record().level; ++lv)
        paidByLevels += FACTORY_REQ[lv];
    EXPECT_EQ(paid, paidByLevels);

    // The records agree with the piles once everything has landed.
    EXPECT_EQ(w.Record().rawMatAmount, w.RawPile().count());
    EXPECT_EQ(w.Record().productAmount, w.ProductPile().count() + w.factory->productsOnLine());
    EXPECT_EQ(w.MarketRecord().rawMatAmount, w.Stand().count());
    EXPECT_EQ(w.MarketRecord().productAmount, w.Coins().count());

    // The run did what it was meant to exercise.
    EXPECT_GT(sugarIn, 200);
    EXPECT_GT(sold, 150);
    EXPECT_EQ(w.Record().level, 2);
    EXPECT_GT(character.coinsSpent, 0);
}

}  // namespace
}  // namespace sw::game
