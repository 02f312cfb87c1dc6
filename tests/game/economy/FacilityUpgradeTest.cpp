// Upgrading, the same for every facility that takes coins for its levels: each coin is paid one at
// a time and stored at once, the last one raises the level with the next row's cost, the
// broadcast, the success pulse and a stored record, and the last level takes nothing and hides
// the bubble. What a level brings beyond that (piles, skins, reach) is each facility's own test.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/economy/FactoryFC.h"
#include "game/economy/MarketFC.h"
#include "game/economy/SugarCaneField.h"
#include "game/player/PlayerRes.h"
#include "game/player/ResourceObject.h"
#include "platform/haptics/HapticsService.h"
#include "tests/game/economy/FactoryLevel.h"
#include "tests/game/economy/FieldLevel.h"
#include "tests/game/economy/MarketLevel.h"
#include "tween/TweenExt.h"

namespace sw::game {
namespace {

// Each facility's level, zones and sheet, behind one face. COSTS are the sheet's coins per level;
// the last entry is the last level's.

struct FactoryCase : factory_level::FactoryScene {
    static constexpr const char* NAME = "Factory";
    static constexpr const char* KEY = factory_level::FACTORY_KEY;
    // Indexed by the level being left: level 0 costs 5 coins to leave and level 1 costs 8. The 13
    // belongs to level 2, the last, where it is shown in the record but never paid.
    static constexpr std::array<int, 3> COSTS{5, 8, 13};

    // The record is stamped with the scene clock's own time, so no offline span lies between it
    // and the load. A second call on the same object reuses its save store, and what was stored
    // there wins over the level and coins given here.
    void LoadAt(int level, int coins) {
        factory_level::FactoryLevel scene;
        scene.wallet["Coin"] = coins;
        scene.record = {{"level", level}, {"timestamp", factory_level::NOW}};
        Load(scene);
    }
    // The spot is x = 10.5, inside the upgrade zone (7 to 11) but outside the collect zone (4 to
    // 8), so only upgrading can move items. MoveTo also runs two frames, so the payment loop may
    // already be going on return.
    void StandInUpgradeZone() { MoveTo(factory_level::UPGRADE); }
    void StandAway() { MoveTo(factory_level::AWAY); }
    [[nodiscard]] Facility& Upgraded() const { return *factory; }
    [[nodiscard]] InfoBubble& UpgradeBubble() const { return *factory->infoBubble; }
    [[nodiscard]] tween::TweenID& UpgradeLoop() const { return factory->upgradeResTween; }
    void UpgradeDirectly() const { factory->UpgradeFactory(); }
    // A running count rather than a flag, so a test compares it with a reading taken earlier.
    [[nodiscard]] std::optional<int> EffectPlays() const { return factory->upgradeVFX->PlayCount(); }
};

struct MarketCase : test_level::MarketWorld {
    static constexpr const char* NAME = "Market";
    static constexpr const char* KEY = "Facility/7e1f0a3b-5c2d-4e6f-8a9b-aabbccddeeff";
    static constexpr std::array<int, 3> COSTS{3, 4, 5};

    // GoogleTest leaves TestBody pure virtual. The empty override lets this fixture be created as
    // a plain member of FacilityUpgrade; it is never run as a test.
    void TestBody() override {}
    void LoadAt(int level, int coins) {
        test_level::MarketLevel scene;
        scene.level = level;
        scene.wallet = {{"Coin", coins}, {"Lolipop01", 0}};
        LoadMarket(scene);
    }
    void StandInUpgradeZone() { StandAt(test_level::spot::UPGRADE); }
    void StandAway() { StandAt(test_level::spot::AWAY); }
    [[nodiscard]] Facility& Upgraded() const { return *market; }
    [[nodiscard]] InfoBubble& UpgradeBubble() const { return *market->infoBubble; }
    // The upgrade loop shares its handle with the collect loop.
    [[nodiscard]] tween::TweenID& UpgradeLoop() const { return market->resDispatchTween; }
    // Calls the upgrade itself, with no zone and no coins involved, to reach its own check for the
    // last level.
    void UpgradeDirectly() const { market->UpgradeFacility(); }
    [[nodiscard]] std::optional<int> EffectPlays() const { return market->upgradeVFX->PlayCount(); }
};

struct FieldCase : test_level::FieldWorld {
    static constexpr const char* NAME = "SugarCaneField";
    static constexpr const char* KEY = test_level::FIELD_KEY;
    static constexpr std::array<int, 3> COSTS{3, 5, 8};

    // Empty for the same reason as in MarketCase: the world is held as a member, not run.
    void TestBody() override {}
    void LoadAt(int level, int coins) {
        test_level::FieldLevel scene;
        scene.level = level;
        scene.wallet["Coin"] = coins;
        LoadField(scene);
    }
    void StandInUpgradeZone() { StandAt(test_level::field_spot::UPGRADE); }
    void StandAway() { StandAt(test_level::field_spot::AWAY); }
    [[nodiscard]] Facility& Upgraded() const { return *field; }
    [[nodiscard]] InfoBubble& UpgradeBubble() const { return *field->infoBubble; }
    [[nodiscard]] tween::TweenID& UpgradeLoop() const { return field->upgradeResTween; }
    void UpgradeDirectly() const { field->UpgradeFacility(); }
    // The field has no upgrade effect.
    [[nodiscard]] std::optional<int> EffectPlays() const { return std::nullopt; }
};

template <typename Case>
struct FacilityUpgrade : testing::Test {
    // Levels count from 0, so three costs make level 2 the last.
    static constexpr int LAST = static_cast<int>(Case::COSTS.size()) - 1;

    // Listens to FacilityUpgraded (until the next scene load), noting each facility it carries.
    void Listen() {
        // The type of c depends on Case, so the compiler needs the word template to read
        // AddComponent<...> as a template call.
        auto& host = c.t.world.CreateObject("Listener").template AddComponent<platform::Behaviour>();
        tween::TweenExt::Add(host, tween::GameEvent::FacilityUpgraded, [this](const platform::TweenEvent& e) {
            // The any_cast must name exactly the pointer type that was sent; another type throws
            // std::bad_any_cast.
            upgraded.push_back(std::any_cast<platform::Object*>(e.data));
        });
    }
    // Checks the condition before each frame, so nothing is stepped when it already holds and the
    // state is seen on the first frame that meets it. Running out of time is not a failure here:
    // callers must check the result afterwards.
    void StepUntil(const std::function<bool()>& done, double maxSeconds) {
        const double end = c.t.world.GetTime().unscaledTime + maxSeconds;
        while (!done() && c.t.world.GetTime().unscaledTime < end)
            c.t.Step();
    }
    // Looked up through the case on each call, so it follows the facility that a reload creates.
    // Don't keep the reference across LoadAt.
    [[nodiscard]] FacilityData& Record() const { return c.Upgraded().mainData; }
    [[nodiscard]] static int Coins() { return PlayerRes::GetRes(ResourceType::Coin); }
    [[nodiscard]] std::string MainText() const { return c.UpgradeBubble().mainLabel->text; }
    [[nodiscard]] std::string SubText() const { return c.UpgradeBubble().subLabel->text; }
    [[nodiscard]] bool BubbleShown() const { return c.UpgradeBubble().GetSceneObject().IsActiveSelf(); }
    [[nodiscard]] static std::string Owed(int coins) { return std::to_string(coins) + " <c>"; }
    // Reads the save store, not the live record. With no save, or without the field, it gives
    // null, which then fails the comparison with a number instead of passing as 0.
    [[nodiscard]] platform::Json Saved(const char* field) const {
        const auto saved = c.t.saves.LoadJson(Case::KEY);
        if (!saved) return nullptr;
        return saved->at("mainData").value(field, platform::Json());
    }
    [[nodiscard]] std::size_t Successes() const {
        std::size_t n = 0;
        for (const auto& call : platform::HapticsService::Of(c.t.world).Recorder()->Calls())
            n += call.pattern == platform::HapticPattern::Success ? 1 : 0;
        return n;
    }
    // Counts coin objects in the whole world, carried or in flight, so a paid coin still flying is
    // included.
    [[nodiscard]] int LiveCoinItems() const {
        int n = 0;
        for (const ResourceObject* item : c.t.world.template FindObjectsOfType<ResourceObject>())
            n += item->type == ResourceType::Coin ? 1 : 0;
        return n;
    }

    // GoogleTest builds a new fixture for each test, so saves and wallet carry over only between
    // loads within one test.
    Case c;
    std::vector<platform::Object*> upgraded;
};

struct CaseNames {
    // Puts the facility's name into the test name in place of the type's index.
    template <typename Case>
    static std::string GetName(int) {
        return Case::NAME;
    }
};

using Upgradable = testing::Types<FactoryCase, MarketCase, FieldCase>;
TYPED_TEST_SUITE(FacilityUpgrade, Upgradable, CaseNames);

TYPED_TEST(FacilityUpgrade, EachCoinIsStoredAtOnceSoLeavingHalfwayKeepsItAcrossAReload) {
    auto& c = this->c;
    const int cost = TypeParam::COSTS[0];
    // An ASSERT inside a helper only leaves the helper; this wrapper also ends the test when
    // loading fails.
    ASSERT_NO_FATAL_FAILURE(c.LoadAt(0, 10));
    EXPECT_EQ(this->MainText(), this->Owed(cost));
    EXPECT_EQ(this->SubText(), "LV1");

    c.StandInUpgradeZone();
    // Stops after two coins. The lowest first cost is 3, so at least one coin is still owed and
    // the level cannot change yet.
    this->StepUntil([&] { return this->Record().upgradeReqAmount <= cost - 2; }, 2);
    c.StandAway();
    // Time for a loop that had not stopped on leaving to take more coins and be noticed.
    c.t.StepSeconds(0.5);
    EXPECT_EQ(this->Record().upgradeReqAmount, cost - 2);
    EXPECT_EQ(this->Record().level, 0);
    EXPECT_EQ(this->Coins(), 8);
    EXPECT_EQ(this->MainText(), this->Owed(cost - 2));
    EXPECT_EQ(this->Saved("upgradeReqAmount"), cost - 2) << "stored with each coin, not only with the level";
    c.t.StepSeconds(0.5);
    EXPECT_EQ(this->LiveCoinItems(), 8) << "the paid coins flew into the facility and are gone";

    // The level loads again. The wallet was stored with each coin too, so the paid coins do not
    // come back to it.
    ASSERT_NO_FATAL_FAILURE(c.LoadAt(0, 10));
    EXPECT_EQ(this->Coins(), 8);
    EXPECT_EQ(this->Record().upgradeReqAmount, cost - 2);
    EXPECT_EQ(this->MainText(), this->Owed(cost - 2));
    c.StandInUpgradeZone();
    // Only the rest is due: the factory takes 3 more coins and ends with 5 of 10, while the market
    // and the field take 1 more and end with 7.
    this->StepUntil([&] { return this->Record().level == 1; }, 2);
    EXPECT_EQ(this->Record().level, 1) << "coming back continues from the coins already paid";
    EXPECT_EQ(this->Coins(), 10 - cost);
}

TYPED_TEST(FacilityUpgrade, PayingTheLastCoinUpgradesAtOnceAndStoresTheNewLevel) {
    auto& c = this->c;
    const int cost = TypeParam::COSTS[0];
    const int next = TypeParam::COSTS[1];
    // Four coins are left over on purpose: with an empty wallet, the later check that standing on
    // pays nothing would prove nothing.
    ASSERT_NO_FATAL_FAILURE(c.LoadAt(0, cost + 4));
    this->Listen();
    const std::optional<int> effects = c.EffectPlays();

    c.StandInUpgradeZone();
    // Pausing with one coin owed shows that the level waits for the very last coin.
    this->StepUntil([&] { return this->Record().upgradeReqAmount <= 1; }, 2);
    ASSERT_EQ(this->Record().level, 0);
    this->StepUntil([&] { return this->Record().level == 1; }, 1);

    EXPECT_EQ(this->Record().level, 1);
    EXPECT_EQ(this->Coins(), 4);
    EXPECT_EQ(this->Record().upgradeReqAmount, next) << "the next row's cost";
    EXPECT_EQ(this->MainText(), this->Owed(next));
    EXPECT_EQ(this->SubText(), "LV2");
    EXPECT_TRUE(this->BubbleShown());
    // Comparing the whole list checks both the sender and that the event came exactly once.
    EXPECT_EQ(this->upgraded, std::vector<platform::Object*>{&c.Upgraded()});
    EXPECT_EQ(this->Successes(), 1u);
    // Empty for the field, which has no effect to count.
    if (effects) {
        EXPECT_EQ(c.EffectPlays(), *effects + 1);
    }
    EXPECT_TRUE(c.UpgradeLoop().isNotTweening()) << "the loop ends with the level";
    // Stored at once: a reload before the next save must not find the old level owing nothing.
    EXPECT_EQ(this->Saved("level"), 1);
    EXPECT_EQ(this->Saved("upgradeReqAmount"), next);

    c.t.StepSeconds(1);
    EXPECT_EQ(this->Coins(), 4) << "standing on pays nothing more";
    // Payment starts on entering the zone, so the character has to leave before it can pay again.
    c.StandAway();
    c.StandInUpgradeZone();
    this->StepUntil([&] { return this->Record().upgradeReqAmount < next; }, 1);
    EXPECT_EQ(this->Record().upgradeReqAmount, next - 1) << "walking in again pays toward the next level";
}

TYPED_TEST(FacilityUpgrade, ReachingTheLastLevelHidesTheBubble) {
    auto& c = this->c;
    // Loads one level below the last with two coins to spare: 10 for the factory, 6 for the market
    // and 7 for the field.
    ASSERT_NO_FATAL_FAILURE(c.LoadAt(this->LAST - 1, TypeParam::COSTS[this->LAST - 1] + 2));
    EXPECT_TRUE(this->BubbleShown());
    c.StandInUpgradeZone();
    this->StepUntil([&] { return this->Record().level == this->LAST; }, 2);
    EXPECT_EQ(this->Record().level, this->LAST);
    EXPECT_FALSE(this->BubbleShown());
    EXPECT_EQ(this->Coins(), 2);
}

TYPED_TEST(FacilityUpgrade, AtTheLastLevelTheUpgradeZoneTakesNothingAndTheLevelStays) {
    auto& c = this->c;
    // The last row's cost is 13, 5 or 8, so the 20 coins loaded would cover it. A refusal
    // therefore comes from the level, not from a short wallet.
    const int cost = TypeParam::COSTS[this->LAST];
    ASSERT_NO_FATAL_FAILURE(c.LoadAt(this->LAST, 20));
    this->Listen();
    EXPECT_FALSE(this->BubbleShown());
    const std::optional<int> effects = c.EffectPlays();

    c.StandInUpgradeZone();
    // Checked before any waiting: the loop must not start at all, rather than start and find
    // nothing to take.
    EXPECT_TRUE(c.UpgradeLoop().isNotTweening());
    c.t.StepSeconds(1);
    EXPECT_EQ(this->Coins(), 20);
    EXPECT_EQ(this->Record().upgradeReqAmount, cost);

    // The zone never gets this far, so the direct call tests that the upgrade refuses by itself,
    // without event, pulse or effect.
    c.UpgradeDirectly();
    EXPECT_EQ(this->Record().level, this->LAST);
    EXPECT_TRUE(this->upgraded.empty());
    EXPECT_EQ(this->Successes(), 0u);
    // Two empty optionals compare equal, so this also holds for the field.
    EXPECT_EQ(c.EffectPlays(), effects);
}

}  // namespace
}  // namespace sw::game
