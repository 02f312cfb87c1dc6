/*
 * Runs the console's reset command on the factory level and checks that the level completes once
 * and loses its saved keys. The fixture loads the level, counts completions through a probe object
 * and saves through an application pause. The tests then complete the level by the command or by a
 * broadcast, and try the command again.
 */
#include <gtest/gtest.h>

#include "game/flow/Cheat.h"
#include "game/flow/SaveKeys.h"
#include "platform/console/DebugConsole.h"
#include "platform/core/Log.h"
#include "tests/game/economy/FactoryLevel.h"
#include "tween/TweenExt.h"

namespace sw::game {
namespace {

using factory_level::FACTORY_KEY;
using tween::GameEvent;
using tween::TweenExt;

constexpr const char* WALLET_KEY = "PlayerRes/5d7c1b2a-0f3e-4a6b-9c8d-0000000fac70";

// The factory level with a cheat, its keys saved as a pause saves them, and a count of the
// LevelComplete broadcasts.
struct ResetCheat : testing::Test, factory_level::FactoryScene {
    // The pause writes the keys, and the assertions confirm it. Without them, ExpectLevelWiped()
    // would pass on keys that were never saved.
    void SetUp() override {
        Load();
        t.world.CreateObject("Cheat").AddComponent<Cheat>();
        platform::SceneObject& probe = t.world.CreateObject("Probe");
        TweenExt::Add(probe.GetTransform(), GameEvent::LevelComplete, [this] { ++completions; });
        t.world.SendApplicationPause(true);
        ASSERT_TRUE(t.saves.HasKey(FACTORY_KEY));
        ASSERT_TRUE(t.saves.HasKey(WALLET_KEY));
    }
    void ExpectLevelWiped() const {
        EXPECT_FALSE(t.saves.HasKey(FACTORY_KEY));
        EXPECT_FALSE(t.saves.HasKey(WALLET_KEY));
        EXPECT_TRUE(t.saves.HasKey(SaveKeys::STACK_COUNT_LEVEL)) << "the abilities carry over";
    }

    // Initialized from the world in the base class, which is constructed before this member.
    platform::DebugConsole& console = platform::DebugConsole::Of(t.world);
    int completions = 0;
};

TEST_F(ResetCheat, ResetCompletesTheLevelOnceAsThePaidDoorDoes) {
    EXPECT_EQ(console.Execute("reset"), "");
    EXPECT_EQ(completions, 1);
    ExpectLevelWiped();

    const platform::LogCapture log;
    console.Execute("reset");
    EXPECT_EQ(completions, 1) << "a second exit flight would skip a level";
    EXPECT_TRUE(log.Contains("already complete"));
    // The refusal also logs the command list.
    EXPECT_TRUE(log.Contains("reset  reset level"));
}

TEST_F(ResetCheat, ALevelTheDoorHasCompletedCannotBeResetAgain) {
    // The command has not run yet, so its refusal below must come from the broadcast itself.
    TweenExt::Dispatch(factory->GetTransform(), GameEvent::LevelComplete);  // the door's broadcast
    ASSERT_EQ(completions, 1);
    const platform::LogCapture log;
    console.Execute("reset");
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(log.Contains("already complete"));
    ExpectLevelWiped();
}

}  // namespace
}  // namespace sw::game
