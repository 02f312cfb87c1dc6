// Level 2 as shipped, where the candy factory opens one research step before the candy market: a
// player who walks into the candy factory's collect zone in between must not come away with a
// stack full of candy. Nothing takes candy until the next step, paid in lollipops, opens the
// market, a full stack takes no lollipops, and there is no way to put goods down: the level could
// never be finished.

#include <gtest/gtest.h>

#include <any>
#include <optional>

#include "game/economy/FactoryFC.h"
#include "game/economy/MarketFC.h"
#include "game/economy/ResearchFC.h"
#include "game/economy/ResourcePile.h"
#include "game/flow/SaveKeys.h"
#include "game/player/PlayerRes.h"
#include "game/player/PlayerResourceStack.h"
#include "game/player/ResourceObject.h"
#include "platform/core/Log.h"
#include "tests/app/ScriptedPlayer.h"
#include "tests/support/TestWorld.h"
#include "tween/TweenExt.h"

namespace sw::app {
namespace {

using game::ResourceType;

template <typename T>
T& Facility(test::TestWorld& t, const char* name) {
    T* facility = t.world.FindRoot(name)->GetComponent<T>();
    EXPECT_NE(facility, nullptr) << name;
    return *facility;
}

platform::Vec3 ZoneOf(test::TestWorld& t, const char* facility, const char* zone) {
    return t.world.FindRoot(facility)->GetTransform().Find(zone)->Position();
}

TEST(LevelTwoCandy, CandyWaitsInItsFactoryUntilTheCandyMarketOpensAndThePlayerStillFinishes) {
    test::TestWorld t(SW_SOURCE_ASSETS);
    t.dt = 1.0f / 30.0f;
    // The abilities a player brings from level 1 (its three research steps and two field levels).
    ASSERT_TRUE(t.saves.SaveJson(game::SaveKeys::STACK_COUNT_LEVEL, 3));
    ASSERT_TRUE(t.saves.SaveJson(game::SaveKeys::MOVEMENT_LEVEL, 2));
    ASSERT_TRUE(t.saves.SaveJson(game::SaveKeys::FARM_TOOL_LEVEL, 2));
    const platform::LogCapture log;
    ASSERT_TRUE(t.LoadBuildIndex(2));
    t.Step();
    test_play::ScriptedPlayer player(t);

    // The chest's coins pay the first research step, which opens the candy factory.
    auto& research = Facility<game::ResearchFC>(t, "Research");
    player.WalkTo(ZoneOf(t, "Treasure", "CollectZone"));
    t.StepSeconds(6);
    player.WalkTo(ZoneOf(t, "Research", "UpgradeZone"));
    t.StepSeconds(6);
    ASSERT_EQ(research.mainData.level, 1);
    ASSERT_EQ(research.currentResearch()->resType, ResourceType::Lolipop01);
    auto& candyFactory = Facility<game::FactoryFC>(t, "CandyFactory");
    ASSERT_TRUE(candyFactory.GetSceneObject().IsActiveSelf());
    ASSERT_FALSE(Facility<game::MarketFC>(t, "CandyMarket").GetSceneObject().IsActiveSelf());

    // The factory has been fed for a while: a pile of candy, and sugar for more while the player
    // stands there (so that new candy also reaches the end of the line with the player waiting).
    const std::int32_t capacity = game::PlayerResourceStack::instance->maxCount;
    const std::int32_t made = capacity + 10;
    candyFactory.productPile->InitRes(made);
    candyFactory.mainData.productAmount = made;
    candyFactory.rawMatPile->InitRes(20);
    candyFactory.mainData.rawMatAmount = 20;

    player.WalkTo(ZoneOf(t, "CandyFactory", "CollectZone"));
    t.StepSeconds(10);
    EXPECT_EQ(game::PlayerRes::GetRes(ResourceType::Candy), 0) << "candy that nothing takes yet stays put";
    EXPECT_GE(candyFactory.mainData.productAmount, made);
    EXPECT_EQ(candyFactory.mainData.productAmount,
              candyFactory.productPile->count() + candyFactory.productsOnLine());

    // From here a player can go on: lollipops pay the step that opens the candy market, from
    // which on the factory hands out its candy, and the level ends at its door.
    int candyTaken = 0;
    auto& listener = t.world.CreateObject("CandyWatch").AddComponent<platform::Behaviour>();
    tween::TweenExt::Add(listener, tween::GameEvent::PlayerCollectRes, [&candyTaken](const platform::TweenEvent& e) {
        const auto* item = std::any_cast<game::ResourceObject*>(&e.data);
        if (item && *item && (*item)->type == ResourceType::Candy) ++candyTaken;
    });
    const std::optional<double> seconds = player.PlayToTheDoor(15 * 60);
    EXPECT_TRUE(seconds) << "the level could not be finished";
    EXPECT_GT(candyTaken, 0) << "candy comes off the factory once the candy market is open";
    for (const auto& line : log.Lines())
        EXPECT_NE(line.level, platform::LogLevel::Error) << line.text;
}

}  // namespace
}  // namespace sw::app
