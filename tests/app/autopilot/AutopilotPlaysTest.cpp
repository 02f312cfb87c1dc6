// The autopilot on a small level with every kind of building and the tutorial (see
// tests/fixtures/autopilot): it follows the arrow, then plays on its own to the door, moving the
// character only as the joystick moves it; the same seed plays the same game.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/autopilot/Autopilot.h"
#include "app/RegisterTypes.h"
#include "game/economy/LevelDoor.h"
#include "game/economy/ResearchFC.h"
#include "game/flow/Tutorial.h"
#include "game/player/JoystickInput.h"
#include "game/player/PlayerRes.h"
#include "game/player/PlayerResourceStack.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/RigidBody.h"
#include "tests/game/ManualClockScope.h"
#include "tests/game/economy/SmallFacilityLevel.h"
#include "tests/support/TestWorld.h"

namespace sw::app {
namespace {

using platform::Vec3;

struct AutopilotLevel : testing::Test {
    void SetUp() override {
        RegisterAllTypes();
        ASSERT_TRUE(t.LoadBuildIndex(1));
    }
    [[nodiscard]] platform::SceneObject& Root(const char* name) const { return *t.world.FindRoot(name); }
    [[nodiscard]] game::LevelDoor& Door() const { return *Root("Door").GetComponent<game::LevelDoor>(); }

    game::test::ManualClockScope clock{1'000'000};
    test::TestWorld t{test::FixturesDir() / "autopilot"};
};

TEST_F(AutopilotLevel, FollowsTheTutorialThenPlaysToTheDoorByTheJoystickAlone) {
    game::test_level::EventCounter completed(t, tween::GameEvent::LevelComplete);
    Autopilot pilot(t.world, t.input, 1);
    // Riding the balloon in, the character is not a root object.
    platform::Transform& character =
        Root("Joystick").GetComponent<game::JoystickInput>()->target->GetTransform();
    const platform::SceneObject& sickle = character.Find("Model/Sickle")->GetSceneObject();
    const platform::InputState& input = t.world.GetInput();
    // Walking moves the body at most the speed times the time; anything more was not the joystick.
    // Frames and physics steps do not line up (a frame may run no step and the next two), so the
    // walk is measured over windows of a few frames.
    constexpr int WINDOW = 12;
    std::vector<Vec3> window;
    float fastest = 0;
    int swingFrames = 0;
    int fingerMismatches = 0;
    constexpr double LIMIT = 600;
    while (completed.count == 0 && t.world.GetTime().unscaledTime < LIMIT) {
        pilot.BeforeFrame();
        const bool steering = pilot.View().CanWalk();
        const float speed = pilot.View().WalkSpeed();
        t.Step();
        if (steering) {
            window.push_back(character.Position());
        } else {
            window.clear();
        }
        if (window.size() > WINDOW) window.erase(window.begin());
        if (window.size() == WINDOW) {
            const Vec3 moved = window.back() - window.front();
            fastest = std::max(fastest, std::hypot(moved.x, moved.z) / (speed * t.dt * (WINDOW - 1)));
        }
        if (game::JoystickInput::IsMoving && steering && !input.GetMouseButton(0)) ++fingerMismatches;
        if (sickle.IsActiveSelf()) {
            ++swingFrames;
            if (input.GetMouseButton(0)) ++fingerMismatches;
        }
    }
    ASSERT_EQ(completed.count, 1) << "the level was not completed in " << LIMIT << " s";
    EXPECT_EQ(Door().mainData.upgradeReqAmount, 0);
    EXPECT_LE(fastest, 1.2f) << "the character moved faster than the joystick walks";
    EXPECT_GT(swingFrames, 0) << "the farm tool swung";
    EXPECT_EQ(fingerMismatches, 0) << "walking with the finger up, or swinging with it down";

    const auto* tutorial = Root("Tutorial").GetComponent<game::Tutorial>();
    EXPECT_EQ(tutorial->stepIndex, game::Tutorial::LAST_STEP) << "every step of the tutorial was done";
    EXPECT_EQ(Root("Research").GetComponent<game::ResearchFC>()->mainData.level, 3);
}

TEST(AutopilotWalks, AroundTheZonesInItsWay) {
    RegisterAllTypes();
    game::test::ManualClockScope clock(1'000'000);
    test::TestWorld t(test::FixturesDir() / "autopilot");
    ASSERT_TRUE(t.LoadBuildIndex(2));
    t.StepSeconds(2);  // the entry flight
    // South of the door, carrying coins: the straight way to the chest crosses the door's zone,
    // which would take them.
    platform::RigidBody& body = *t.world.FindRoot("Joystick")->GetComponent<game::JoystickInput>()->target;
    const platform::Transform& character = body.GetTransform();
    body.MovePosition({8, 0, -20});
    t.Step(3);
    ASSERT_NEAR(character.Position().z, -20, 0.01f);
    game::PlayerRes::Add(game::ResourceType::Coin, 15);
    game::PlayerResourceStack::instance->Init();
    const auto& door = t.world.FindRoot("Door")->GetComponent<game::LevelDoor>()->mainData;
    const std::int32_t price = door.upgradeReqAmount;

    Autopilot pilot(t.world, t.input, 1);
    pilot.BeforeFrame();
    ASSERT_TRUE(pilot.CurrentTask());
    ASSERT_EQ(Describe(*pilot.CurrentTask()), "collect at Chest");
    bool crossed = false;
    for (int frame = 0;
         frame < 60 * 20 && pilot.CurrentTask() && Describe(*pilot.CurrentTask()) == "collect at Chest";
         ++frame) {
        t.Step();
        const Vec3 at = character.Position();
        crossed = crossed || (at.z > -11 && at.x < 0);  // past the door's line, on the chest's side
        pilot.BeforeFrame();
    }
    EXPECT_TRUE(crossed) << "the walk got past the door";
    EXPECT_EQ(door.upgradeReqAmount, price) << "not a coin went into the door";
    EXPECT_GE(game::PlayerRes::GetRes(game::ResourceType::Coin), 15) << "and the chest's were added";
}

// The character's position and the wallet, once a second.
std::vector<double> Trace(std::uint32_t seed, double seconds) {
    game::test::ManualClockScope clock(1'000'000);
    test::TestWorld t(test::FixturesDir() / "autopilot");
    EXPECT_TRUE(t.LoadBuildIndex(2));
    Autopilot pilot(t.world, t.input, seed);
    std::vector<double> trace;
    const platform::Transform& character =
        t.world.FindRoot("Joystick")->GetComponent<game::JoystickInput>()->target->GetTransform();
    for (int frame = 1; frame <= static_cast<int>(seconds * 60); ++frame) {
        pilot.BeforeFrame();
        t.Step();
        if (frame % 60 != 0) continue;
        trace.push_back(character.Position().x);
        trace.push_back(character.Position().z);
        trace.push_back(game::PlayerRes::GetRes(game::ResourceType::Coin));
        trace.push_back(game::PlayerRes::GetRes(game::ResourceType::RawSugar));
    }
    return trace;
}

TEST(AutopilotRepeats, TheSameSeedPlaysTheSameGame) {
    RegisterAllTypes();
    const std::vector<double> first = Trace(9, 90);
    const std::vector<double> second = Trace(9, 90);
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(first, second);
    // The run went somewhere: the chest's coins were collected.
    EXPECT_GT(*std::max_element(first.begin(), first.end()), 0);
}

}  // namespace
}  // namespace sw::app
