// Upgrading the factory: coins paid one at a time and saved at once, the level gained on the last
// coin with everything that comes with it, nothing at the last level, and the appearance effect.

#include <gtest/gtest.h>

#include <vector>

#include "platform/haptics/HapticsService.h"
#include "tests/game/economy/FactoryLevel.h"
#include "tween/TweenExt.h"

namespace sw::game {
namespace {

using namespace factory_level;
using platform::HapticPattern;
using platform::HapticsService;

// Counts FacilityUpgraded broadcasts and the facility each one carries.
struct UpgradeListener {
    explicit UpgradeListener(FactoryScene& w) {
        auto& host = w.t.world.CreateObject("Listener").AddComponent<platform::Behaviour>();
        tween::TweenExt::Add(host, tween::GameEvent::FacilityUpgraded, [this](const platform::TweenEvent& e) {
            senders.push_back(std::any_cast<platform::Object*>(e.data));
        });
    }
    std::vector<platform::Object*> senders;
};

[[nodiscard]] float ScaleX(const platform::SceneObject& o) {
    return o.GetTransform().LocalScale().x;
}

TEST(FactoryUpgrade, LeavingHalfwayKeepsThePaidCoinsAcrossASaveAndReload) {
    FactoryScene w;
    FactoryLevel level;
    level.wallet["Coin"] = 10;
    ASSERT_NO_FATAL_FAILURE(w.Load(level));
    ASSERT_EQ(w.MainText(), "5 <c>");

    w.MoveTo(UPGRADE);
    w.StepUntil([&] { return w.Record().upgradeReqAmount <= 3; }, 2);
    w.MoveTo(AWAY);
    w.t.StepSeconds(0.5);
    EXPECT_EQ(w.Record().upgradeReqAmount, 3);
    EXPECT_EQ(w.Wallet(ResourceType::Coin), 8);
    EXPECT_EQ(w.MainText(), "3 <c>");
    EXPECT_EQ(w.Record().level, 0);
    EXPECT_EQ(w.t.saves.LoadJson(FACTORY_KEY)->at("mainData").at("upgradeReqAmount"), 3)
        << "saved with each coin, not only with the level";

    // The level loads again. The wallet was saved with each coin too, so the paid coins do not
    // come back to it.
    ASSERT_NO_FATAL_FAILURE(w.Load(level));
    EXPECT_EQ(w.Wallet(ResourceType::Coin), 8);
    EXPECT_EQ(w.Record().upgradeReqAmount, 3);
    EXPECT_EQ(w.MainText(), "3 <c>");
    EXPECT_EQ(w.SubText(), "LV1");

    w.MoveTo(UPGRADE);
    w.t.StepSeconds(1);
    EXPECT_EQ(w.Record().level, 1) << "re-entering continues from the coins already paid";
    EXPECT_EQ(w.Wallet(ResourceType::Coin), 5);
}

TEST(FactoryUpgrade, PayingTheLastCoinUpgradesAtOnce) {
    FactoryScene w;
    FactoryLevel level;
    level.wallet["Coin"] = 9;
    level.record = {{"level", 0}, {"timestamp", NOW}, {"rawMatAmount", 6}};
    ASSERT_NO_FATAL_FAILURE(w.Load(level));
    UpgradeListener listener(w);
    ASSERT_TRUE(w.Skin(0).IsActiveSelf());
    ASSERT_FALSE(w.Skin(1).IsActiveSelf());
    w.clock.Clock().SetSeconds(NOW + 30);  // the upgrade refreshes the timestamp

    w.MoveTo(UPGRADE);
    w.StepUntil([&] { return w.Record().upgradeReqAmount <= 1; }, 2);
    ASSERT_EQ(w.Record().level, 0);
    w.StepUntil([&] { return w.Record().level == 1; }, 1);

    EXPECT_EQ(w.Wallet(ResourceType::Coin), 4) << "five coins paid";
    EXPECT_EQ(w.Record().upgradeReqAmount, 8) << "the next row's cost";
    EXPECT_EQ(w.Record().rawMatAmountMax, 15);
    EXPECT_EQ(w.Record().productAmountMax, 30);
    EXPECT_FLOAT_EQ(w.Record().productionCycle, 1.5f);
    EXPECT_EQ(w.Record().timestamp, NOW + 30);
    EXPECT_EQ(w.Record().rawMatAmount, 6) << "the stock carries over";
    EXPECT_EQ(w.RawPile().maxAmount, 15);
    EXPECT_EQ(w.ProductPile().maxAmount, 30);
    EXPECT_FALSE(w.Skin(0).IsActiveSelf());
    EXPECT_TRUE(w.Skin(1).IsActiveSelf());
    EXPECT_EQ(w.MainText(), "8 <c>");
    EXPECT_EQ(w.SubText(), "LV2");
    EXPECT_TRUE(w.Bubble().GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(w.factory->upgradeResTween.isNotTweening()) << "the loop ends with the level";
    EXPECT_EQ(listener.senders, std::vector<platform::Object*>{w.factory});
    EXPECT_EQ(w.factory->upgradeVFX->PlayCount(), 1);
    const auto& haptics = HapticsService::Of(w.t.world).Recorder()->Calls();
    ASSERT_FALSE(haptics.empty());
    EXPECT_EQ(haptics.back().pattern, HapticPattern::Success);
    // Stored at once: a reload before the next save must not find the old level owing nothing.
    EXPECT_EQ(w.t.saves.LoadJson(FACTORY_KEY)->at("mainData").at("level"), 1);
    EXPECT_EQ(w.t.saves.LoadJson(FACTORY_KEY)->at("mainData").at("upgradeReqAmount"), 8);

    // Standing on, the player pays nothing more until they walk in again; the new skin pulses.
    const double upgradedAt = w.t.world.GetTime().unscaledTime;
    w.t.StepSeconds(0.4);
    EXPECT_EQ(w.Wallet(ResourceType::Coin), 4);
    EXPECT_NEAR(ScaleX(w.Skin(1)), 1.4f, 0.02f);
    w.t.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(ScaleX(w.Skin(1)), 1.0f);

    // The new cycle: the first tick 1.5 s after the upgrade, two raw items a cycle.
    ASSERT_EQ(w.RawPile().count(), 6);
    w.StepUntil([&] { return w.RawPile().count() < 6; }, 2);
    EXPECT_NEAR(w.t.world.GetTime().unscaledTime - upgradedAt, 1.5, 2.0 / 60);
    EXPECT_EQ(w.RawPile().count(), 4);
    EXPECT_EQ(w.factory->productsOnLine(), 2);
    w.ExpectRecordMatchesPiles();
}

TEST(FactoryUpgrade, AtTheLastLevelTheUpgradeZoneDoesNothingAndTheBubbleIsHidden) {
    FactoryScene w;
    FacilityData last{.level = 2,
                      .timestamp = NOW,
                      .rawMatAmountMax = 25,
                      .rawMatAmountPerCycle = 3,
                      .productAmountMax = 40,
                      .productAmountPerCycle = 3,
                      .productionCycle = 1.0f,
                      .upgradeReqAmount = 13};
    ASSERT_NO_FATAL_FAILURE(w.SaveRecord(last));
    FactoryLevel level;
    level.wallet["Coin"] = 20;
    ASSERT_NO_FATAL_FAILURE(w.Load(level));
    UpgradeListener listener(w);
    EXPECT_FALSE(w.Bubble().GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(w.Skin(2).IsActiveSelf());

    w.MoveTo(UPGRADE);
    EXPECT_TRUE(w.factory->upgradeResTween.isNotTweening());
    w.t.StepSeconds(1);
    EXPECT_EQ(w.Wallet(ResourceType::Coin), 20);
    EXPECT_EQ(w.Record().upgradeReqAmount, 13);

    w.factory->UpgradeFactory();
    EXPECT_EQ(w.Record().level, 2);
    EXPECT_TRUE(listener.senders.empty());
    EXPECT_EQ(w.factory->upgradeVFX->PlayCount(), 0);
}

TEST(FactoryUpgrade, TheFirstAppearancePlaysTheEffectAndPulsesTheSkinFromOne) {
    FactoryScene w;
    ASSERT_NO_FATAL_FAILURE(w.Load());
    w.Skin(0).GetTransform().SetLocalScale({0.2f, 0.2f, 0.2f});

    w.factory->UnlockAtFirstTime();
    EXPECT_FLOAT_EQ(ScaleX(w.Skin(0)), 1.0f);
    EXPECT_EQ(w.factory->upgradeVFX->PlayCount(), 1);
    w.t.StepSeconds(0.4);
    EXPECT_NEAR(ScaleX(w.Skin(0)), 1.4f, 0.02f);
    w.t.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(ScaleX(w.Skin(0)), 1.0f);
    EXPECT_EQ(w.Record().level, 0);
}

}  // namespace
}  // namespace sw::game
