// The level's balloon flights: the entry on a first visit (start report, landing, the walk to the
// spawn point, control handed back at its end), the flag that remembers it across pauses and
// restarts, and the exit on completion (finish report, fade to black, the next level).

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "game/flow/GameLauncher.h"
#include "game/flow/LevelSequence.h"
#include "game/player/JoystickInput.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/OnScreenJoystick.h"
#include "tests/support/Expect.h"
#include "tests/support/TestWorld.h"
#include "tween/TweenExt.h"

namespace sw::game {
namespace {

using platform::AnalyticsService;
using platform::Vec3;
using test::ExpectNear;
using test::Vec3Near;

// Launch scene 0, the balloon level 1, an empty next level 2.
constexpr int LAUNCH_SCENE = 0;
constexpr int BALLOON_LEVEL = 1;
constexpr int NEXT_LEVEL = 2;
constexpr const char* FLAG_KEY = "LevelSequence/3c5e7a90-1b2d-4e6f-8a9b-00000000ba11";
// In balloon_level.json: the landing spot, the spawn point and the character's place.
const Vec3 LANDING{6, 0, 4};
const Vec3 SPAWN{2, 0, 1};
const Vec3 SCENE_PLAYER{-3, 0, -5};
constexpr float START_HEIGHT = 20;
constexpr int WALLET_COINS = 7;

struct Flights : testing::Test {
    void SetUp() override {
        JoystickInput::IsEnabled = true;
        JoystickInput::IsMoving = false;
    }

    // The level scene as a scene load brings it up: the game manager starts the sequence.
    void LoadLevel() {
        const platform::LogCapture quiet;  // the level has no facilities, workers or tutorial
        ASSERT_TRUE(t.LoadBuildIndex(BALLOON_LEVEL));
    }
    // The launch scene, which hands over to the first level at the end of its first frame.
    void Launch() {
        const platform::LogCapture quiet;
        ASSERT_TRUE(t.LoadBuildIndex(LAUNCH_SCENE));
        t.Step();
        ASSERT_EQ(t.scenes.ActiveSceneIndex(), BALLOON_LEVEL);
    }

    [[nodiscard]] platform::SceneObject& Root(std::string_view name) const { return *t.world.FindRoot(name); }
    [[nodiscard]] LevelSequence& Sequence() const { return *Root("Sequence").GetComponent<LevelSequence>(); }
    // The character rides under the balloon during the flights: found through its body.
    [[nodiscard]] platform::SceneObject& Character() const { return Input().target->GetSceneObject(); }
    [[nodiscard]] platform::Transform& Player() const { return Character().GetTransform(); }
    [[nodiscard]] platform::RigidBody& Body() const {
        return *Character().GetComponent<platform::RigidBody>();
    }
    [[nodiscard]] JoystickInput& Input() const { return *Root("Joystick").GetComponent<JoystickInput>(); }
    [[nodiscard]] platform::OnScreenJoystick& Stick() const {
        return *Root("Joystick").GetComponent<platform::OnScreenJoystick>();
    }
    [[nodiscard]] platform::Animator& Animator() const {
        return *Character().GetComponent<platform::Animator>();
    }
    [[nodiscard]] platform::Transform& Balloon() const {
        return *Root("Landing").GetTransform().Find("Balloon");
    }
    [[nodiscard]] platform::SceneObject& Cover() const {
        return Root("Hud").GetTransform().Find("Cover")->GetSceneObject();
    }
    [[nodiscard]] float CoverAlpha() const { return Cover().GetComponent<platform::UIImage>()->color.a; }
    [[nodiscard]] bool BalloonCamActive() const { return Root("BalloonCam").IsActiveSelf(); }

    [[nodiscard]] std::vector<std::string> Reports() {
        std::vector<std::string> events;
        for (const AnalyticsService::Report& r : AnalyticsService::Of(t.world).Reports())
            events.push_back(r.event);
        return events;
    }
    [[nodiscard]] bool PlayerHasControl() const {
        return Input().IsEnabledSelf() && !Body().IsKinematic() && Player().Parent() == nullptr;
    }
    // The door's broadcast.
    void CompleteLevel() const { tween::TweenExt::Dispatch(Sequence(), tween::GameEvent::LevelComplete); }
    void Pause() { t.world.SendApplicationPause(true); }

    test::TestWorld t{test::FixturesDir() / "sequence"};
};

TEST_F(Flights, AFirstEntryReportsTheStartLandsTheBalloonAndHandsControlBackAtTheSpawnPoint) {
    ASSERT_NO_FATAL_FAILURE(LoadLevel());
    // The player pushes the stick all through the flight.
    Stick().SetScriptedAxes(0, 1);

    ASSERT_EQ(Reports(), std::vector<std::string>{std::string(AnalyticsService::LEVEL_STARTED)});
    EXPECT_EQ(AnalyticsService::Of(t.world).Reports()[0].level, std::nullopt);
    ExpectNear(Balloon().Position(), LANDING + Vec3(0, START_HEIGHT, 0));
    EXPECT_EQ(Player().Parent(), &Balloon());
    ExpectNear(Player().Position(), Balloon().Position());
    EXPECT_TRUE(BalloonCamActive());
    EXPECT_TRUE(Cover().IsActiveSelf());
    EXPECT_FLOAT_EQ(CoverAlpha(), 1) << "black before the first frame is drawn";
    EXPECT_FALSE(Input().IsEnabledSelf());
    EXPECT_FALSE(Sequence().playerAnimation->IsEnabled());
    EXPECT_TRUE(Body().IsKinematic());
    EXPECT_TRUE(JoystickInput::IsEnabled) << "the flights leave the static switch alone";

    t.StepSeconds(0.4);
    EXPECT_LT(Balloon().Position().y, START_HEIGHT / 2)
        << "eased out: more than half the way down at half time";
    EXPECT_GT(Balloon().Position().y, 0);
    t.StepSeconds(0.1);
    EXPECT_FALSE(Cover().IsActiveSelf()) << "the cover has faded out and is put away";
    EXPECT_FLOAT_EQ(CoverAlpha(), 0);

    t.StepSeconds(0.3);  // 0.8 s
    ExpectNear(Balloon().Position(), LANDING, 1e-3f);
    ExpectNear(Player().Position(), LANDING, 1e-3f);
    EXPECT_TRUE(Animator().IsInState(PlayerAnimation::WALKING));

    t.StepSeconds(0.4);  // 1.2 s: stepping off, still under the sequence's control
    EXPECT_FALSE(PlayerHasControl());
    EXPECT_TRUE(BalloonCamActive());
    EXPECT_TRUE(Sequence().isFirstTimeEnteringLevel);

    t.StepSeconds(0.1);  // 1.3 s
    ExpectNear(Player().Position(), SPAWN, 1e-3f);
    EXPECT_TRUE(PlayerHasControl());
    EXPECT_TRUE(Sequence().playerAnimation->IsEnabled());
    EXPECT_TRUE(Animator().IsInState(PlayerAnimation::IDLE));
    EXPECT_FALSE(BalloonCamActive());
    EXPECT_FALSE(Sequence().isFirstTimeEnteringLevel);
    EXPECT_TRUE(Vec3Near(Balloon().Position(), LANDING, 1e-3f)) << "the balloon waits at its spot";

    // Now the stick walks the character away from the spawn point, along +Z for this camera.
    t.StepSeconds(0.5);
    EXPECT_GT(Player().Position().z - SPAWN.z, 1.0f);
    EXPECT_NEAR(Player().Position().x, SPAWN.x, 0.05f);
    EXPECT_EQ(Reports().size(), 1u) << "one start report";
}

TEST_F(Flights, APauseDuringTheEntryKeepsTheFlagSoTheNextStartFliesAgain) {
    ASSERT_NO_FATAL_FAILURE(LoadLevel());
    t.StepSeconds(0.6);
    Pause();
    EXPECT_EQ(t.saves.LoadJson(FLAG_KEY), (nlohmann::json{{"isFirstTimeEnteringLevel", true}}));

    ASSERT_NO_FATAL_FAILURE(LoadLevel());  // the game was closed mid-flight and started again
    EXPECT_EQ(Reports().size(), 2u);
    EXPECT_EQ(Reports().back(), AnalyticsService::LEVEL_STARTED);
    ExpectNear(Balloon().Position(), LANDING + Vec3(0, START_HEIGHT, 0));
    EXPECT_EQ(Player().Parent(), &Balloon());
    t.StepSeconds(1.3);
    ExpectNear(Player().Position(), SPAWN, 1e-3f);
    EXPECT_TRUE(PlayerHasControl());
}

TEST_F(Flights, ARestartAfterTheEntryPlaysNothingAndReportsNothing) {
    ASSERT_NO_FATAL_FAILURE(LoadLevel());
    t.StepSeconds(1.5);
    Pause();
    EXPECT_EQ(t.saves.LoadJson(FLAG_KEY), (nlohmann::json{{"isFirstTimeEnteringLevel", false}}));

    ASSERT_NO_FATAL_FAILURE(LoadLevel());
    EXPECT_FALSE(Sequence().isFirstTimeEnteringLevel);
    EXPECT_EQ(Reports().size(), 1u) << "only the first entry's report";
    ExpectNear(Player().Position(), SCENE_PLAYER);
    ExpectNear(Balloon().Position(), LANDING);
    EXPECT_TRUE(PlayerHasControl());
    EXPECT_FALSE(BalloonCamActive());
    EXPECT_FALSE(Cover().IsActiveSelf());

    t.StepSeconds(1.5);
    EXPECT_TRUE(Vec3Near(Player().Position(), SCENE_PLAYER, 1e-3f)) << "nothing moves the character";
    ExpectNear(Balloon().Position(), LANDING);
}

// What the exit does up to the moment the next scene is asked for; the scene that follows
// depends on whether a launcher runs.
struct ExitCase {
    const char* name;
    bool launched;
    std::vector<int> scenesLoaded;
};

class Exit : public Flights, public testing::WithParamInterface<ExitCase> {};

TEST_P(Exit, ReportsTheCoinsFadesToBlackAndMovesOnAtItsEnd) {
    const ExitCase& c = GetParam();
    if (c.launched) {
        ASSERT_NO_FATAL_FAILURE(Launch());
    } else {
        ASSERT_NO_FATAL_FAILURE(LoadLevel());
    }
    t.StepSeconds(1.5);
    ASSERT_TRUE(PlayerHasControl());
    Stick().SetScriptedAxes(0, 1);
    t.StepSeconds(0.5);  // the player walks off; the exit starts from wherever the character is
    Pause();
    ASSERT_TRUE(t.saves.HasKey(FLAG_KEY));
    const Vec3 walkedTo = Player().Position();

    CompleteLevel();
    ASSERT_EQ(Reports().size(), 2u);
    const AnalyticsService::Report& finish = AnalyticsService::Of(t.world).Reports().back();
    EXPECT_EQ(finish.event, AnalyticsService::LEVEL_FINISHED);
    EXPECT_EQ(finish.score, static_cast<float>(WALLET_COINS));
    EXPECT_EQ(finish.level, std::nullopt);
    EXPECT_FALSE(t.saves.HasKey(FLAG_KEY)) << "a later visit shows the entry again";
    EXPECT_FALSE(Input().IsEnabledSelf());
    EXPECT_TRUE(Body().IsKinematic());
    EXPECT_EQ(Player().Parent(), &Balloon());
    EXPECT_TRUE(Vec3Near(Player().Position(), walkedTo)) << "boarding starts where the character stands";
    EXPECT_TRUE(Vec3Near(Player().Forward(), glm::normalize(LANDING - walkedTo))) << "facing the balloon";
    EXPECT_TRUE(BalloonCamActive());
    EXPECT_TRUE(Animator().IsInState(PlayerAnimation::WALKING));
    EXPECT_TRUE(Cover().IsActiveSelf()) << "shown at once, still clear";
    EXPECT_FLOAT_EQ(CoverAlpha(), 0);

    t.StepSeconds(1.0);
    ExpectNear(Player().Position(), LANDING, 1e-3f);
    EXPECT_TRUE(Animator().IsInState(PlayerAnimation::IDLE));
    Pause();  // the level is over: nothing of it is written back
    EXPECT_FALSE(t.saves.HasKey(FLAG_KEY));

    t.StepSeconds(0.15);  // 1.15 s
    EXPECT_FLOAT_EQ(CoverAlpha(), 0) << "the fade waits for the rise";
    ExpectNear(Balloon().Position(), LANDING, 1e-3f);
    t.StepSeconds(0.05);  // 1.2 s
    ExpectNear(Player().LocalEulerAngles(), Vec3(0), 1e-2f);

    t.StepSeconds(0.5);  // 1.7 s: half the fade, the rise slow at first
    EXPECT_NEAR(CoverAlpha(), 0.5f, 0.05f);
    EXPECT_LT(Balloon().Position().y - LANDING.y, START_HEIGHT * 0.25f) << "eased in";
    t.StepSeconds(0.5);  // 2.2 s
    EXPECT_FLOAT_EQ(CoverAlpha(), 1);
    EXPECT_TRUE(Cover().IsActiveSelf()) << "the screen stays black";

    t.StepSeconds(0.3);  // 2.5 s
    EXPECT_EQ(t.scenes.History(), (std::vector<int>(c.scenesLoaded.begin(), c.scenesLoaded.end() - 1)))
        << "no load before the rise ends";
    EXPECT_TRUE(Vec3Near(Player().Position(), Balloon().Position(), 1e-3f)) << "the character rides up";
    {
        const platform::LogCapture quiet;  // a reloaded level names its missing participants again
        t.StepSeconds(0.1);                // 2.6 s: asked for now, loaded at the end of the frame
    }
    EXPECT_EQ(t.scenes.History(), c.scenesLoaded);
    if (c.launched) {
        EXPECT_EQ(GameLauncher::levelIndex, 1);
        EXPECT_NE(t.world.FindRoot("NextLevel"), nullptr);
    } else {
        // The same level again, afresh: its entry flight plays with a new start report.
        EXPECT_EQ(Reports().size(), 3u);
        EXPECT_EQ(Reports().back(), AnalyticsService::LEVEL_STARTED);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Exit,
    testing::Values(ExitCase{"ThroughTheLauncher", true, {LAUNCH_SCENE, BALLOON_LEVEL, NEXT_LEVEL}},
                    ExitCase{"WithoutALauncherTheLevelReloads", false, {BALLOON_LEVEL, BALLOON_LEVEL}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Flights, ALevelCompletedDuringTheEntryFliesOutWithoutHandingControlBack) {
    ASSERT_NO_FATAL_FAILURE(LoadLevel());
    t.StepSeconds(0.3);  // still sinking, the cover still fading out
    CompleteLevel();
    t.StepSeconds(1.1);  // past the moment the entry would have ended
    EXPECT_FALSE(Input().IsEnabledSelf());
    EXPECT_TRUE(Body().IsKinematic());
    EXPECT_EQ(Player().Parent(), &Balloon());
    EXPECT_TRUE(BalloonCamActive());
    EXPECT_TRUE(Cover().IsActiveSelf()) << "the entry's fade-out does not put the exit's cover away";

    const float startY = Balloon().LocalPosition().y;
    EXPECT_GT(startY, 0) << "the landing was cut short where the balloon was";
    t.StepSeconds(1.1);
    EXPECT_FLOAT_EQ(CoverAlpha(), 1);
    const platform::LogCapture quiet;
    t.StepSeconds(0.45);
    EXPECT_EQ(t.scenes.History(), (std::vector<int>{BALLOON_LEVEL, BALLOON_LEVEL}));
}

TEST_F(Flights, AFlightCutShortByASceneLoadLeavesTheNextSceneAlone) {
    ASSERT_NO_FATAL_FAILURE(LoadLevel());
    t.StepSeconds(1.5);
    CompleteLevel();
    t.StepSeconds(1.0);
    // The level is left before the exit ends (the debug reset reloads it).
    ASSERT_NO_FATAL_FAILURE(LoadLevel());
    t.StepSeconds(3.0);
    EXPECT_EQ(t.scenes.History(), (std::vector<int>{BALLOON_LEVEL, BALLOON_LEVEL}))
        << "the old exit asks for no scene";
    EXPECT_TRUE(PlayerHasControl()) << "and the new entry is not disturbed";
    ExpectNear(Player().Position(), SPAWN, 1e-2f);
}

TEST_F(Flights, ASequenceWithoutAnIdentifierFliesButStoresNothing) {
    std::ifstream file(test::FixturesDir() / "sequence" / "scenes" / "balloon_level.json");
    nlohmann::json level = nlohmann::json::parse(file);
    for (nlohmann::json& object : level["objects"]) {
        if (object["name"] == "Sequence") object.erase("guid");
    }
    {
        const platform::LogCapture log;
        ASSERT_TRUE(t.LoadScene(level.dump()));
        EXPECT_TRUE(log.Contains("'Sequence' has no guid"));
    }
    t.StepSeconds(1.5);
    EXPECT_TRUE(PlayerHasControl());
    Pause();
    for (const std::string& key : t.saves.Keys())
        EXPECT_NE(key.rfind("LevelSequence/", 0), 0u) << key << ": a key every level would share";
}

}  // namespace
}  // namespace sw::game
