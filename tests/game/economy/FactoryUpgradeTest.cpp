// What a factory's upgrade brings beyond what every facility's does (FacilityUpgradeTest): the
// next row's piles, skin and production cycle, and the appearance effect.

#include <gtest/gtest.h>

#include <vector>

#include "tests/game/economy/FactoryLevel.h"
#include "tween/TweenExt.h"

namespace sw::game {
namespace {

using namespace factory_level;

[[nodiscard]] float ScaleX(const platform::SceneObject& o) {
    return o.GetTransform().LocalScale().x;
}

TEST(FactoryUpgrade, TheNextLevelBringsItsRowsPilesSkinAndCycle) {
    FactoryScene w;
    FactoryLevel level;
    level.wallet["Coin"] = 9;
    level.record = {{"level", 0}, {"timestamp", NOW}, {"rawMatAmount", 6}};
    ASSERT_NO_FATAL_FAILURE(w.Load(level));
    ASSERT_TRUE(w.Skin(0).IsActiveSelf());
    ASSERT_FALSE(w.Skin(1).IsActiveSelf());
    w.clock.Clock().SetSeconds(NOW + 30);  // the upgrade refreshes the timestamp

    w.MoveTo(UPGRADE);
    w.StepUntil([&] { return w.Record().upgradeReqAmount <= 1; }, 2);
    ASSERT_EQ(w.Record().level, 0);
    w.StepUntil([&] { return w.Record().level == 1; }, 1);

    EXPECT_EQ(w.Record().rawMatAmountMax, 15);
    EXPECT_EQ(w.Record().productAmountMax, 30);
    EXPECT_FLOAT_EQ(w.Record().productionCycle, 1.5f);
    EXPECT_EQ(w.Record().timestamp, NOW + 30);
    EXPECT_EQ(w.Record().rawMatAmount, 6) << "the stock carries over";
    EXPECT_EQ(w.RawPile().maxAmount, 15);
    EXPECT_EQ(w.ProductPile().maxAmount, 30);
    EXPECT_FALSE(w.Skin(0).IsActiveSelf());
    EXPECT_TRUE(w.Skin(1).IsActiveSelf());

    // The new skin pulses.
    const double upgradedAt = w.t.world.GetTime().unscaledTime;
    w.t.StepSeconds(0.4);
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
