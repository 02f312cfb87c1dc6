// The farm tool: swings while the pointer is up and plants are in reach, each swing cutting every
// plant in reach at 0.4 s and the next starting at 0.9 s; a press stops it.

#include <gtest/gtest.h>

#include <vector>

#include "platform/haptics/HapticsService.h"
#include "tests/game/economy/FieldLevel.h"

namespace sw::game {
namespace {

using platform::HapticPattern;
using platform::Vec3;
using test_level::FieldLevel;
using test_level::PlantSpec;

struct FarmTool : test_level::FieldWorld {
    // A swing began in the frame just stepped: the sickle state was entered anew.
    [[nodiscard]] bool SwingStarted() const {
        const platform::Animator& animator = CharacterAnimator();
        return animator.IsInState(PlayerAnimation::SICKLE_USE) && animator.StateTime() < 1.5f * t.dt;
    }
    // Steps for `seconds`, noting the game time of every swing start and of every hit.
    void Watch(double seconds) {
        const double end = Now() + seconds;
        while (Now() < end) {
            t.Step();
            if (SwingStarted()) swings.push_back(Now());
        }
    }
    [[nodiscard]] std::size_t Hits() {
        std::size_t n = 0;
        for (const auto& call : platform::HapticsService::Of(t.world).Recorder()->Calls())
            n += call.pattern == HapticPattern::MediumImpact ? 1 : 0;
        return n;
    }
    // Releases the pointer and notes the swing that starts with it.
    void ReleaseAndWatch() {
        Release();
        releasedAt = Now();
        if (SwingStarted()) swings.push_back(Now());
    }

    std::vector<double> swings;
    double releasedAt = 0;
};

TEST_F(FarmTool, ReleasingThePointerNextToAPlantSwingsAtOnceHitsAtPointFourAndSwingsAgainAtPointNine) {
    LoadField();
    Press();
    EXPECT_FALSE(Sickle().IsActiveSelf());
    ReleaseAndWatch();
    ASSERT_EQ(swings.size(), 1u) << "the swing animation starts in the frame of the release";
    EXPECT_TRUE(Sickle().IsActiveSelf());
    EXPECT_EQ(Plant(0).chopCount, 0);

    StepUntil([&] { return Plant(0).chopCount == 1; }, 1);
    EXPECT_NEAR(Now() - releasedAt, 0.4, 1.5 * t.dt);
    EXPECT_EQ(Hits(), 1u) << "a medium pulse with the hit";

    Watch(0.6);
    ASSERT_EQ(swings.size(), 2u);
    EXPECT_NEAR(swings[1] - releasedAt, 0.9, 1.5 * t.dt);
    EXPECT_EQ(Plant(0).chopCount, 1) << "the second swing has not hit yet";
}

TEST_F(FarmTool, ThreePlantsOfHealthThreeFallToTheThirdSwingAndNoFourthSwingStarts) {
    FieldLevel level;
    level.plants = {PlantSpec{{1.5f, 0, 0}}, PlantSpec{{-1.5f, 0, 0}}, PlantSpec{{0, 0, 1.5f}}};
    LoadField(level);
    Press();
    ReleaseAndWatch();
    Watch(0.5);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Plant(i).chopCount, 1) << "one swing chops every plant in reach";

    Watch(3);
    EXPECT_EQ(swings.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Plant(i).IsRegrowing());
        EXPECT_EQ(Plant(i).chopCount, 3);
    }
    EXPECT_TRUE(Sickle().IsActiveSelf()) << "the tool stops without being put away";
}

// A plant cut down has turned its collider off: the tool does not see it again until it regrows,
// and then only once the pointer is released again.
TEST_F(FarmTool, ACutPlantIsNotInReachUntilItRegrows) {
    FieldLevel level;
    level.plants = {PlantSpec{.at = {1.5f, 0, 0}, .healthMax = 1, .regenerateDelay = 5}};
    LoadField(level);
    Press();
    ReleaseAndWatch();
    Watch(2);
    ASSERT_TRUE(Plant(0).IsRegrowing());
    EXPECT_EQ(swings.size(), 1u);
    EXPECT_FALSE(tool->overlapSphere->Overlap());

    Press();
    ReleaseAndWatch();
    Watch(2);
    EXPECT_EQ(swings.size(), 1u) << "nothing in reach: no swing";
    EXPECT_FALSE(Sickle().IsActiveSelf()) << "the press put the sickle away; no swing took it out";

    Watch(1.5);
    ASSERT_FALSE(Plant(0).IsRegrowing());
    EXPECT_EQ(swings.size(), 1u) << "a regrown plant does not start the tool by itself";
    Press();
    ReleaseAndWatch();
    Watch(0.5);
    EXPECT_EQ(swings.size(), 2u);
    EXPECT_TRUE(Plant(0).IsRegrowing()) << "cut again";
}

struct PressCase {
    const char* name;
    double pressAfter;  // seconds after the release
    int chops;
    std::size_t hits;
};

TEST(FarmToolPress, APressCancelsWhatIsLeftOfTheSwing) {
    const PressCase cases[] = {
        {"on the next frame", 1.0 / 60, 0, 0},
        {"halfway to the hit", 0.2, 0, 0},
        {"shortly before the hit", 0.35, 0, 0},
        {"after the hit, before the next swing", 0.6, 1, 1},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.name);
        struct Run : FarmTool {
            void TestBody() override {}
        } w;
        ASSERT_NO_FATAL_FAILURE(w.LoadField());
        w.Press();
        w.ReleaseAndWatch();
        w.Watch(c.pressAfter - w.t.dt / 2);
        w.Press();
        EXPECT_FALSE(w.Sickle().IsActiveSelf());
        w.Watch(2);
        EXPECT_EQ(w.Plant(0).chopCount, c.chops);
        EXPECT_EQ(w.Hits(), c.hits);
        EXPECT_EQ(w.swings.size(), 1u) << "no swing after the press";
    }
}

TEST_F(FarmTool, AWiderReachDuringASwingReachesFartherPlantsAtTheHit) {
    FieldLevel level;
    level.plants = {PlantSpec{{1.5f, 0, 0}}, PlantSpec{{3.5f, 0, 0}}};
    LoadField(level);
    ASSERT_FLOAT_EQ(tool->overlapSphere->radius, 2);
    Press();
    ReleaseAndWatch();
    Watch(0.2);
    field->UpgradeFacility();  // field level 1 unlocks the reach of 4
    EXPECT_FLOAT_EQ(tool->overlapSphere->radius, 4);

    Watch(0.3);
    EXPECT_EQ(Plant(0).chopCount, 1);
    EXPECT_EQ(Plant(1).chopCount, 1);
}

// Whatever the reach finds keeps the tool swinging; only tagged crops that can be chopped are.
TEST_F(FarmTool, OnlyTaggedChoppableCropsAreChopped) {
    FieldLevel level;
    level.plants = {PlantSpec{.at = {1.5f, 0, 0}, .tag = "Untagged"},
                    PlantSpec{.at = {-1.5f, 0, 0}, .choppable = false},
                    PlantSpec{.at = {0, 0, 1.5f}, .healthMax = 5}};
    LoadField(level);
    Press();
    ReleaseAndWatch();
    Watch(2.5);
    EXPECT_EQ(swings.size(), 3u);
    EXPECT_EQ(Plant(0).chopCount, 0) << "not tagged as a crop";
    EXPECT_EQ(Plant(2).chopCount, 3);
}

// The swing's steps are not bound to the character: they must end with the tool.
TEST_F(FarmTool, ASwingEndsWhenTheToolStopsRunning) {
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "deactivated");
        LoadField();
        swings.clear();
        Press();
        ReleaseAndWatch();
        Watch(0.2);
        platform::SceneObject& toolObject = tool->GetSceneObject();
        if (destroy) {
            t.world.Destroy(toolObject);
        } else {
            toolObject.SetActive(false);
        }
        Watch(2);
        EXPECT_EQ(Plant(0).chopCount, 0);
        EXPECT_EQ(swings.size(), 1u);
        EXPECT_EQ(Hits(), 0u);
    }
}

}  // namespace
}  // namespace sw::game
