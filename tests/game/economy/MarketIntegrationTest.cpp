// A market fed by a scripted character. The character carries products and walks a fixed but
// irregular round of the market's zones: it drops products on the stand, waits while customers
// buy, collects coins, pays for upgrades (also from the spot where the collect and upgrade zones
// overlap) and stands in the info zone. After every frame the wallet matches the carried stack and
// the record matches both piles; at the end every product is on the stack, on the stand or sold,
// every coin made was paid for a product, and the stored record agrees with the piles.

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>
#include <vector>

#include "game/economy/Customer.h"
#include "game/economy/FacilitiesManager.h"
#include "game/economy/MarketFC.h"
#include "game/economy/ProductModel.h"
#include "game/flow/IdleConst.h"
#include "platform/pool/ObjectPool.h"
#include "platform/save/SaveService.h"
#include "tests/game/economy/MarketLevel.h"

namespace sw::game {
namespace {

using platform::Vec3;
using test_level::MarketLevel;
namespace spot = test_level::spot;

constexpr int PRODUCTS = 24;
constexpr int COINS_PER_SALE = 5;  // every row of the steady sheet

using Seen = std::set<std::pair<std::uint32_t, std::uint32_t>>;

// Coins made so far: every spawn from the coin item's pool, reuses included.
int CoinsMade() {
    const platform::SceneObject* coin = IdleConst::GetResTemplate(ResourceType::Coin);
    return coin ? static_cast<int>(platform::ObjectPool::Of(*coin).SpawnCount()) : 0;
}

struct FedMarket : test_level::MarketWorld {
    void SetUp() override {
        MarketLevel level;
        level.sheet = "asset:market/steady_sheet.json";
        level.wallet = {{"Coin", 0}, {"Lolipop01", PRODUCTS}};
        level.stackCount = 30;
        LoadMarket(level);
        reqOfRow = {6, 9, 12};
    }

    // One frame, then the checks that hold after every frame.
    void Frame() {
        const Customer* front = Lineup().customers.empty() ? nullptr : Lineup().customers.front().Get();
        const int level = Record().level;
        const int owed = Record().upgradeReqAmount;
        t.Step();
        if (!Lineup().customers.empty() && Lineup().customers.front().Get() != front) ++sold;
        paid += Record().level == level ? owed - Record().upgradeReqAmount : owed;

        Note<ProductModel>(modelsMade, [](const ProductModel&) { return true; });

        ASSERT_EQ(Stand().count(), Record().rawMatAmount);
        ASSERT_EQ(Coins().count(), Record().productAmount);
        ASSERT_EQ(PlayerRes::GetRes(ResourceType::Coin), StackCountOf(ResourceType::Coin));
        ASSERT_EQ(PlayerRes::GetRes(ResourceType::Lolipop01), StackCountOf(ResourceType::Lolipop01));
        ASSERT_EQ(Lineup().customers.size(), 4u);
    }
    template <typename T, typename Pred>
    void Note(Seen& seen, Pred counts) {
        for (const T* object : t.world.FindObjectsOfType<T>()) {
            if (!counts(*object)) continue;
            const platform::ObjectId id = object->GetObjectId();
            seen.emplace(id.index, id.generation);
        }
    }
    void Stay(Vec3 where, double seconds) {
        Root("Player").GetTransform().SetPosition(where);
        const double until = t.world.GetTime().unscaledTime + seconds;
        while (t.world.GetTime().unscaledTime < until && !HasFatalFailure())
            Frame();
    }

    std::vector<int> reqOfRow;
    int sold = 0;
    int paid = 0;
    Seen modelsMade;
};

TEST_F(FedMarket, EveryProductAndCoinIsAccountedForAndTheRecordsAgreeWithThePiles) {
    const Vec3 round[] = {spot::DONATE, spot::AWAY, spot::COLLECT, spot::UPGRADE,
                          spot::DONATE, spot::INFO, spot::COLLECT, spot::COLLECT_AND_UPGRADE,
                          spot::AWAY};
    std::mt19937 random(8);
    std::uniform_real_distribution<double> stay(0.2, 1.6);
    for (int lap = 0; lap < 5 && !HasFatalFailure(); ++lap) {
        for (const Vec3& where : round)
            Stay(where, stay(random));
    }
    // Away from every zone until the sales stop and the last customers are home.
    Stay(spot::AWAY, 12);
    ASSERT_FALSE(HasFatalFailure());

    // The round was long enough to sell, collect and upgrade.
    EXPECT_GT(sold, 0);
    EXPECT_GE(Record().level, 1);
    // Sales stop only when the stand is sold out or the coin pile has no room left.
    EXPECT_TRUE(Stand().count() == 0 || Coins().count() >= Record().productAmountMax)
        << Stand().count() << " products left, " << Coins().count() << " coins";

    // Products: carried, on the stand or sold, each sale leaving with one model.
    EXPECT_EQ(PlayerRes::GetRes(ResourceType::Lolipop01) + Stand().count() + sold, PRODUCTS);
    // Models come from their pool, so a copy may leave with several customers in turn.
    const ProductModel* model = IdleConst::GetResProductModel(ResourceType::Lolipop01);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(static_cast<int>(platform::ObjectPool::Of(model->GetSceneObject()).SpawnCount()), sold);
    EXPECT_LE(modelsMade.size(), static_cast<std::size_t>(sold));
    EXPECT_TRUE(t.world.FindObjectsOfType<ProductModel>().empty());  // gone home with them

    // Coins: five made per product sold; each is carried, in the coin pile, or paid in.
    EXPECT_EQ(CoinsMade(), sold * COINS_PER_SALE);
    const int carried = PlayerRes::GetRes(ResourceType::Coin);
    EXPECT_EQ(carried + Coins().count() + paid, sold * COINS_PER_SALE);
    int paidByLevels = reqOfRow[static_cast<std::size_t>(Record().level)] - Record().upgradeReqAmount;
    for (int lv = 0; lv < Record().level; ++lv)
        paidByLevels += reqOfRow[static_cast<std::size_t>(lv)];
    EXPECT_EQ(paid, paidByLevels);
    int liveCoins = 0;
    for (const ResourceObject* item : t.world.FindObjectsOfType<ResourceObject>())
        liveCoins += item->type == ResourceType::Coin ? 1 : 0;
    EXPECT_EQ(liveCoins, carried + Coins().count());

    // The stored record is the one the piles show.
    FacilitiesManager::instance->Save();
    const auto saved =
        platform::SaveService::Store(t.world).LoadJson(std::string("Facility/") + test_level::MARKET_GUID);
    ASSERT_TRUE(saved.has_value());
    const auto& stored = (*saved)["mainData"];
    EXPECT_EQ(stored["level"], Record().level);
    EXPECT_EQ(stored["rawMatAmount"], Stand().count());
    EXPECT_EQ(stored["productAmount"], Coins().count());
    EXPECT_EQ(stored["upgradeReqAmount"], Record().upgradeReqAmount);
}

}  // namespace
}  // namespace sw::game
