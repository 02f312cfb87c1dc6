#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "game/flow/GameLauncher.h"
#include "tests/support/TestWorld.h"

namespace sw::game {
namespace {

// A launch scene and three levels: build indices 0 to 3, so levelCount is 3.
std::filesystem::path LevelsFixture() {
    return test::FixturesDir() / "levels";
}

struct Launch {
    test::TestWorld t{LevelsFixture()};

    explicit Launch(std::optional<int> storedIndex) {
        if (storedIndex) t.saves.SaveJson(GameLauncher::saveKey, *storedIndex);
        EXPECT_TRUE(t.LoadBuildIndex(0));
        t.Step();  // the launcher's Start asks for the level, which loads at the end of the frame
    }
};

struct StartCase {
    const char* name;
    std::optional<int> stored;
    int expectedLevel;
};

class LauncherStart : public testing::TestWithParam<StartCase> {};

TEST_P(LauncherStart, LoadsTheStoredLevelClampedIntoTheBuild) {
    const StartCase& c = GetParam();
    Launch launch(c.stored);
    test::TestWorld& t = launch.t;

    ASSERT_EQ(GameLauncher::levelCount(), 3);
    EXPECT_EQ(GameLauncher::levelIndex, c.expectedLevel);
    EXPECT_EQ(t.scenes.ActiveSceneIndex(), c.expectedLevel + 1);
    EXPECT_NE(t.world.FindRoot("Level" + std::to_string(c.expectedLevel + 1)), nullptr);
    EXPECT_EQ(t.world.GetTime().targetFrameRate, 60);

    // The launcher outlives its scene. Starting a level stores nothing new, but a stored index
    // that had to be moved into the build is written back moved, so the next start is clean.
    ASSERT_TRUE(GameLauncher::isLoaded());
    EXPECT_EQ(&GameLauncher::instance->GetWorld(), &t.world);
    EXPECT_NE(t.world.FindRoot("GameLauncher"), nullptr);
    EXPECT_EQ(t.saves.LoadJson(GameLauncher::saveKey),
              c.stored ? std::optional<nlohmann::json>(c.expectedLevel) : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Cases, LauncherStart,
                         testing::Values(StartCase{"FirstRun", std::nullopt, 0},
                                         StartCase{"StoredFirst", 0, 0}, StartCase{"Stored2", 2, 2},
                                         StartCase{"StoredJustPastTheEnd", 3, 2},
                                         StartCase{"StoredFarPastTheEnd", 40, 2},
                                         StartCase{"StoredNegative", -4, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

struct NextCase {
    const char* name;
    std::optional<int> stored;
    int expectedLevel;
};

class LauncherNext : public testing::TestWithParam<NextCase> {};

TEST_P(LauncherNext, AdvancesStoresAndLoadsStayingOnTheLastLevel) {
    const NextCase& c = GetParam();
    Launch launch(c.stored);
    test::TestWorld& t = launch.t;

    GameLauncher::LoadNextLevel();
    t.Step();

    EXPECT_EQ(GameLauncher::levelIndex, c.expectedLevel);
    EXPECT_EQ(t.saves.LoadInt(GameLauncher::saveKey, -1), c.expectedLevel);
    // A fresh load even when the level stays the same: the last level is played again.
    EXPECT_EQ(t.scenes.History().back(), c.expectedLevel + 1);
    EXPECT_EQ(t.scenes.History().size(), 3u);
    EXPECT_TRUE(GameLauncher::isLoaded());
}

INSTANTIATE_TEST_SUITE_P(Cases, LauncherNext,
                         testing::Values(NextCase{"FromFirst", std::nullopt, 1}, NextCase{"FromSecond", 1, 2},
                                         NextCase{"LastIsReplayed", 2, 2},
                                         NextCase{"PastTheEndReplaysLast", 9, 2}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(GameLauncher, ASecondLauncherRemovesItselfAndTheFirstKeepsTheRun) {
    Launch launch(1);
    test::TestWorld& t = launch.t;
    const platform::Ref<GameLauncher> first = GameLauncher::instance;

    ASSERT_TRUE(t.LoadBuildIndex(0));  // the launch scene again, while the first launcher lives
    t.Step(2);

    EXPECT_TRUE(first.IsAlive());
    EXPECT_EQ(GameLauncher::instance, first);
    EXPECT_EQ(GameLauncher::levelIndex, 1);
    EXPECT_EQ(t.world.FindObjectsOfType<GameLauncher>().size(), 1u);
    // Had the duplicate started, it would have loaded a level over the launch scene.
    EXPECT_EQ(t.scenes.ActiveSceneIndex(), 0);
}

TEST(GameLauncher, IsLoadedTestsLifeWhileNotLoadedTestsRegistration) {
    {
        Launch launch(std::nullopt);
        EXPECT_TRUE(GameLauncher::isLoaded());
        EXPECT_FALSE(GameLauncher::notLoaded());
    }
    EXPECT_FALSE(GameLauncher::isLoaded());
    EXPECT_FALSE(GameLauncher::notLoaded());
}

}  // namespace
}  // namespace sw::game
