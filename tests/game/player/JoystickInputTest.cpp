/*
 * Checks how stick deflection becomes walking, first as plain vector arithmetic in WalkDirection,
 * then in a small level where the stick moves a player through a camera rig and the movement
 * ability. The level tests share one fixture, which steps a frame before handing over the stick,
 * player and animator. They script the stick's axes, step the world and read back position, facing
 * and the moving flags.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/player/JoystickInput.h"
#include "game/player/PlayerAnimation.h"
#include "platform/core/Log.h"
#include "tests/support/Expect.h"
#include "tests/support/TestWorld.h"

namespace sw::game {
namespace {

using platform::Vec3;

using sw::test::ExpectNear;

TEST(JoystickInput, WalkDirectionIsRelativeToTheCamera) {
    struct Case {
        const char* name;
        Vec3 cameraForward;
        float h, v;
        Vec3 expected;
    };
    // Flattened onto the ground this view is only about 0.71 long, yet full deflection must give
    // length 1, so the camera's pitch may not slow the walk. The stick's own length is kept: 0.5
    // stays 0.5, and a diagonal is about 1.41 long. Looking straight down leaves no ground
    // direction at all, and normalising that zero vector would divide by zero.
    const Vec3 down45 = glm::normalize(Vec3(0, -1, 1));
    const Case cases[] = {
        {"up walks along +Z", down45, 0, 1, {0, 0, 1}},
        {"right walks along +X", down45, 1, 0, {1, 0, 0}},
        {"half deflection walks at half speed", down45, 0.5f, 0, {0.5f, 0, 0}},
        {"a diagonal is not normalised", down45, 1, 1, {1, 0, 1}},
        {"a camera turned to +X", glm::normalize(Vec3(1, -1, 0)), 0, 1, {1, 0, 0}},
        {"a level camera has no sideways axis", {0, 0, 1}, 1, 0, {0, 0, 0}},
        {"a level camera still walks forward", {0, 0, 1}, 0, 1, {0, 0, 1}},
        {"straight down gives nothing rather than NaN", {0, -1, 0}, 1, 1, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(JoystickInput::WalkDirection(c.cameraForward, c.h, c.v), c.expected);
    }
}

// There is no floor, so the body is kinematic and without gravity to keep the player from falling.
// With nothing saved, movement uses its first row, a speed of 3.
constexpr const char* LEVEL = R"({"objects": [
  {"name": "Manager", "components": [{"type": "IdleGameManager"}]},
  {"name": "Abilities", "components": [{"type": "PlayerAbilities",
    "movementData": [{"unlockLevel": 0, "value": 3}, {"unlockLevel": 1, "value": 6}],
    "stackCountData": [{"unlockLevel": 0, "value": 10}],
    "farmToolData": [{"unlockLevel": 0, "value": 2}]}]},
  {"name": "Player", "transform": {"position": [0, 0, 0]},
   "components": [{"type": "RigidBody", "isKinematic": true, "useGravity": false},
                  {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8},
                  {"type": "Animator"},
                  {"type": "PlayerAnimation", "animator": "Player"}]},
  {"name": "Joystick", "components": [{"type": "OnScreenJoystick"}, {"type": "JoystickInput", "target": "Player"}]},
  {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}, {"type": "CameraBrain"}]},
  {"name": "Player Camera", "transform": {"position": [0, 10, -10], "rotation": [45, 0, 0]},
   "components": [{"type": "VirtualCamera", "priority": 10}]}
]})";

class Walking : public testing::Test {
  protected:
    void SetUp() override {
        // These flags are static and outlive the world, so a value left by an earlier test would
        // carry over.
        JoystickInput::IsEnabled = true;
        JoystickInput::IsMoving = false;
        platform::LogCapture quiet;  // the level has only some of the manager's participants
        ASSERT_TRUE(t.LoadScene(LEVEL)) << t.LoadScene(LEVEL).ErrorMessage();
        // Walking is relative to the main camera, so the rig needs a frame to place it before a
        // test moves the stick.
        t.Step();
        // The rig has put the main camera where the player camera looks from.
        ExpectNear(t.world.FindRoot("Main Camera")->GetTransform().Forward(), glm::normalize(Vec3(0, -1, 1)));
        stick = t.world.FindRoot("Joystick")->GetComponent<platform::OnScreenJoystick>();
        player = &t.world.FindRoot("Player")->GetTransform();
        animator = t.world.FindRoot("Player")->GetComponent<platform::Animator>();
    }
    void TearDown() override { JoystickInput::IsEnabled = true; }

    test::TestWorld t;
    // Borrowed from the world in `t`, and valid only while the loaded scene keeps these objects.
    platform::OnScreenJoystick* stick = nullptr;
    platform::Transform* player = nullptr;
    platform::Animator* animator = nullptr;
};

TEST_F(Walking, FullDeflectionWalksAtTheMovementAbilitysSpeed) {
    const Vec3 start = player->Position();
    stick->SetScriptedAxes(0, 1);
    t.StepSeconds(1.0);
    t.Step();  // the last move reaches the body at the next physics step
    EXPECT_NEAR(player->Position().z - start.z, 3.0f, 0.1f) << "3 units a second at movement level 0";
    EXPECT_NEAR(player->Position().x, 0, 1e-3);
    ExpectNear(player->Forward(), {0, 0, 1}, 1e-2f);
    EXPECT_TRUE(JoystickInput::IsMoving);
    EXPECT_TRUE(animator->GetBool(PlayerAnimation::IS_MOVING));
}

TEST_F(Walking, TurnsTowardTheWalkingDirection) {
    stick->SetScriptedAxes(1, 0);
    t.StepSeconds(1.0);
    ExpectNear(player->Forward(), {1, 0, 0}, 1e-2f);
    // Looser than the 3 units a full second covers, since no extra step is taken here for the last
    // move to land.
    EXPECT_GT(player->Position().x, 2.5f);
}

TEST_F(Walking, ReleaseStopsOnTheSameFrameAndTheAnimatorFollows) {
    stick->SetScriptedAxes(0, 1);
    t.Step(10);
    stick->ClearScriptedAxes();
    // A single frame, so a flag that clears later than the release fails the checks below.
    t.Step();
    EXPECT_FALSE(JoystickInput::IsMoving);
    EXPECT_FALSE(animator->GetBool(PlayerAnimation::IS_MOVING));
    t.Step(2);  // let the last move land
    const Vec3 stopped = player->Position();
    t.Step(30);
    ExpectNear(player->Position(), stopped);
}

TEST_F(Walking, DisabledControlNeitherMovesNorTurns) {
    // Switched off before the stick moves, so IsMoving still holds the false from SetUp and the
    // deflection must not raise it.
    JoystickInput::IsEnabled = false;
    const Vec3 start = player->Position();
    const Vec3 facing = player->Forward();
    stick->SetScriptedAxes(1, 1);
    t.Step(30);
    ExpectNear(player->Position(), start);
    ExpectNear(player->Forward(), facing);
    EXPECT_FALSE(JoystickInput::IsMoving) << "keeps its last value";
}

}  // namespace
}  // namespace sw::game
