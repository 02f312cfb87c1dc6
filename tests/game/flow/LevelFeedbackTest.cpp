// The shipped first level carries the feedback pieces: coins reaching the wallet float a "+N" over
// the character, and the upgrade bars stand empty before anything is paid.

#include <gtest/gtest.h>

#include "game/economy/UpgradeProgress.h"
#include "game/player/PlayerRes.h"
#include "game/player/WalletGainLabels.h"
#include "lib/feedback/LabelPool.h"
#include "lib/feedback/TweenLabel.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/pool/ObjectPool.h"
#include "tests/support/TestWorld.h"

namespace sw::game {
namespace {

TEST(LevelFeedback, CoinsReachingTheWalletFloatOneLabelOverTheCharacter) {
    platform::LogCapture log;
    sw::test::TestWorld t(SW_SOURCE_ASSETS);
    ASSERT_TRUE(t.LoadBuildIndex(1));
    t.Step(5);
    const lib::LabelPool* labels = lib::LabelPool::instance.Get();
    ASSERT_NE(labels, nullptr);
    const platform::ObjectPool& pool = *labels->pool.Get();
    // An empty pool before any coin is added shows that loading the level, wallet included, floats
    // no label of its own.
    ASSERT_EQ(pool.SpawnedCount(), 0u);

    // Three gains of 2, two frames apart, must merge into a single "+6" instead of three "+2"
    // labels.
    for (int i = 0; i < 3; ++i) {
        PlayerRes::Add(ResourceType::Coin, 2);
        t.Step(2);
    }
    // Long enough for the merged label to appear, yet short enough that it is still out; the two
    // seconds stepped further down let it return to the pool.
    t.StepSeconds(1.2);
    ASSERT_EQ(pool.SpawnedCount(), 1u) << "one label for the coins of one short span";
    const auto* watcher = t.world.FindObjectOfType<WalletGainLabels>();
    ASSERT_NE(watcher, nullptr);
    const platform::Transform& player = *watcher->target.Get();
    for (platform::Transform* child : labels->GetTransform().Children()) {
        // Children of the label object that are not spawned are skipped, as their text and
        // position mean nothing here.
        if (!pool.IsSpawned(child->GetSceneObject())) continue;
        EXPECT_EQ(child->GetSceneObject().GetComponent<lib::TweenLabel>()->text(), "+6 <sprite=coin>");
        EXPECT_GT(child->Position().y, player.Position().y + 1.5f);
    }
    t.StepSeconds(2);
    EXPECT_EQ(pool.SpawnedCount(), 0u);
}

// The bar's value is an amount on the same scale as the price, not a fraction from 0 to 1.
TEST(LevelFeedback, EveryUpgradeBarShowsWhatIsPaidOfItsFacilitysPrice) {
    platform::LogCapture log;
    sw::test::TestWorld t(SW_SOURCE_ASSETS);
    ASSERT_TRUE(t.LoadBuildIndex(1));
    t.Step(3);
    int bars = 0;
    for (const UpgradeProgress* progress : t.world.FindObjectsOfType<UpgradeProgress>()) {
        const Facility& facility = *progress->facility.Get();
        const float price = static_cast<float>(UpgradeProgress::LevelPrice(facility));
        // upgradeReqAmount is what is still owed, so the paid part is the difference: a price of
        // 50 with 50 owed gives 0, and with 30 owed gives 20.
        const float paid = price - static_cast<float>(facility.mainData.upgradeReqAmount);
        EXPECT_FLOAT_EQ(progress->bar->value(), paid) << facility.GetSceneObject().GetName();
        ++bars;
    }
    // Without this lower bound the test would pass with no bars found, since the loop would check
    // nothing.
    EXPECT_GE(bars, 2) << "the market and the field stand open from the start";
}

}  // namespace
}  // namespace sw::game
