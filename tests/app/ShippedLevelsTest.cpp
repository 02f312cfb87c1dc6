// The game's own levels: the scene files are what the level generator writes, each level runs its
// first seconds headless without an error, the tutorial points at places the player can stand in
// and leads a player who only follows its arrow to its end, and a scripted player finishes the
// three levels one after the other, from the launch scene on, each in well under fifteen
// simulated minutes.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/economy/FacilityCollider.h"
#include "game/economy/SugarCane.h"
#include "game/flow/GameLauncher.h"
#include "game/flow/IdleGameManager.h"
#include "game/flow/Tutorial.h"
#include "game/player/JoystickInput.h"
#include "game/player/PlayerAbilities.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "tests/app/ScriptedPlayer.h"
#include "tests/support/TestWorld.h"

namespace sw::app {
namespace {

namespace fs = std::filesystem;
using platform::LogLevel;
using platform::Vec3;

constexpr int LEVELS = 3;

void ExpectNoErrors(const platform::LogCapture& log) {
    for (const auto& line : log.Lines())
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST(ShippedLevels, TheSceneFilesAreWhatTheGeneratorWrites) {
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    const fs::path tool = fs::path(SW_SOURCE_ASSETS).parent_path() / "tools" / "make_levels.py";
    EXPECT_EQ(std::system(("python3 " + tool.string() + " --check").c_str()), 0)
        << "run tools/make_levels.py and commit what it writes";
}

TEST(ShippedLevels, EachLevelRunsItsFirstSecondsWithoutAnError) {
    for (int level = 1; level <= LEVELS; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        test::TestWorld t(SW_SOURCE_ASSETS);
        const platform::LogCapture log;
        ASSERT_TRUE(t.LoadBuildIndex(level));
        t.StepSeconds(5);
        ExpectNoErrors(log);
        ASSERT_TRUE(game::IdleGameManager::instance.IsAlive());
        // The entry flight is over and the character stands at its spawn point, under control.
        const platform::SceneObject& joystick =
            t.world.FindRoot("UI")->GetTransform().Find("Joystick")->GetSceneObject();
        EXPECT_TRUE(joystick.GetComponent<game::JoystickInput>()->platform::Behaviour::IsEnabled());
        const Vec3 at = t.world.FindRoot("Player")->GetTransform().Position();
        const Vec3 spawn = t.world.FindRoot("SpawnPoint")->GetTransform().Position();
        EXPECT_LT(std::hypot(at.x - spawn.x, at.z - spawn.z), 0.1f);
        EXPECT_GT(game::PlayerAbilities::MovementSpeed(), 0);
        EXPECT_GT(game::PlayerAbilities::StackCount(), 0);
    }
}

// Inside a zone's trigger box (on the ground, where the character stands).
bool InsideAZone(const test::TestWorld& t, Vec3 point) {
    for (platform::SceneObject* root : t.world.Roots()) {
        for (game::FacilityCollider* zone : root->GetComponentsInChildren<game::FacilityCollider>(true)) {
            const auto* box = zone->GetSceneObject().GetComponent<platform::BoxCollider>();
            if (!box) continue;
            const Vec3 local = zone->GetTransform().InverseTransformPoint(point);
            const Vec3 half = box->Size() * 0.5f;
            const Vec3 d = local - box->Center();
            if (std::abs(d.x) <= half.x && std::abs(d.z) <= half.z && std::abs(d.y) <= half.y + 1.0f)
                return true;
        }
    }
    return false;
}

TEST(ShippedLevels, TheTutorialPointsAtZonesAndAtPlantsWithinReach) {
    test::TestWorld t(SW_SOURCE_ASSETS);
    const platform::LogCapture quiet;
    ASSERT_TRUE(t.LoadBuildIndex(1));
    t.Step();
    auto* tutorial = t.world.FindRoot("Tutorial")->GetComponent<game::Tutorial>();
    ASSERT_NE(tutorial, nullptr);
    for (const auto* spot : {&tutorial->treasureSpot, &tutorial->researchSpot, &tutorial->levelDoorSpot,
                             &tutorial->factoryMatSpot, &tutorial->factoryProductSpot,
                             &tutorial->marketMatSpot, &tutorial->marketProductSpot}) {
        ASSERT_TRUE(spot->Get());
        EXPECT_TRUE(InsideAZone(t, (*spot)->Position())) << (*spot)->GetSceneObject().GetName();
    }
    // Standing at the sugar cane spot, the sickle reaches plants from the start.
    const Vec3 spot = tutorial->sugarCaneSpot->Position();
    int inReach = 0;
    for (platform::SceneObject* root : t.world.Roots()) {
        for (game::SugarCane* plant : root->GetComponentsInChildren<game::SugarCane>(true)) {
            const Vec3 p = plant->GetTransform().Position();
            inReach +=
                std::hypot(p.x - spot.x, p.z - spot.z) <= game::PlayerAbilities::FarmToolRange() ? 1 : 0;
        }
    }
    EXPECT_GE(inReach, 4);
    EXPECT_FALSE(InsideAZone(t, spot));
}

TEST(ShippedLevels, FollowingTheArrowAloneTakesANewPlayerThroughTheTutorial) {
    test::TestWorld t(SW_SOURCE_ASSETS);
    t.dt = 1.0f / 30.0f;
    const platform::LogCapture log;
    ASSERT_TRUE(t.LoadBuildIndex(1));
    t.Step();
    const auto* tutorial = t.world.FindRoot("Tutorial")->GetComponent<game::Tutorial>();
    test_play::ScriptedPlayer player(t);
    const std::optional<double> seconds = player.FollowTheArrow(*tutorial, 10 * 60);
    ASSERT_TRUE(seconds) << "the arrow stopped at step " << tutorial->stepIndex;
    std::printf("the tutorial ended after %.0f simulated seconds\n", *seconds);
    EXPECT_LT(*seconds, 4 * 60);
    ExpectNoErrors(log);
}

TEST(ShippedLevels, AScriptedPlayerFinishesEachLevelInWellUnderFifteenMinutes) {
    test::TestWorld t(SW_SOURCE_ASSETS);
    t.dt = 1.0f / 30.0f;
    const platform::LogCapture log;
    ASSERT_TRUE(t.LoadBuildIndex(0));
    t.Step();  // the launcher loads the first level
    for (int level = 1; level <= LEVELS; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_EQ(t.scenes.ActiveSceneIndex(), level);
        test_play::ScriptedPlayer player(t);
        const std::optional<double> seconds = player.PlayToTheDoor(15 * 60);
        ASSERT_TRUE(seconds) << "the level was not finished in fifteen minutes";
        std::printf("level %d finished after %.0f simulated seconds\n", level, *seconds);
        EXPECT_LT(*seconds, 10 * 60);
        if (level == 1) {
            EXPECT_EQ(t.world.FindRoot("Tutorial")->GetComponent<game::Tutorial>()->stepIndex,
                      game::Tutorial::LAST_STEP)
                << "the tutorial followed the loop to its end";
        }
        t.StepSeconds(3);  // the exit flight, then the next level (the last one plays again)
    }
    ExpectNoErrors(log);
}

}  // namespace
}  // namespace sw::app
