#include <gtest/gtest.h>

#include "game/flow/GameLauncher.h"
#include "game/flow/IdleConst.h"
#include "game/flow/IdleGameManager.h"
#include "platform/core/Log.h"
#include "tests/support/TestWorld.h"

namespace sw::game {
namespace {

// The game's own build: the launch scene hands over to the first level, whose manager starts.
TEST(LaunchToLevel, TheShippedLaunchSceneStartsTheFirstLevelsManager) {
    const platform::LogCapture quiet;  // the first level does not have every participant yet
    test::TestWorld t(SW_SOURCE_ASSETS);
    ASSERT_TRUE(t.LoadBuildIndex(0));
    t.Step();

    ASSERT_EQ(t.scenes.TakeLoadError(), std::nullopt);
    EXPECT_EQ(t.scenes.ActiveSceneIndex(), 1);
    EXPECT_TRUE(GameLauncher::isLoaded());
    ASSERT_TRUE(IdleGameManager::instance.IsAlive());
    ASSERT_TRUE(IdleConst::instance.IsAlive());
    EXPECT_EQ(&IdleGameManager::instance->GetWorld(), &t.world);
    EXPECT_EQ(IdleConst::instance->GetSceneObject().GetComponentInParent<IdleGameManager>(),
              IdleGameManager::instance.Get());
}

}  // namespace
}  // namespace sw::game
