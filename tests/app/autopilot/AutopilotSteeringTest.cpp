// The autopilot's hands: the stick's axes walk where it means to go whatever the camera's turn,
// and the finger is on the screen exactly when it should be.

#include <gtest/gtest.h>

#include <cmath>

#include "app/autopilot/AutopilotSteering.h"
#include "game/player/JoystickInput.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/OnScreenJoystick.h"
#include "tests/support/TestWorld.h"

namespace sw::app {
namespace {

using platform::Vec2;
using platform::Vec3;

// Checks AutopilotSteering in two halves. AxesFor is tried as plain arithmetic: its axes are fed
// to JoystickInput::WalkDirection, which must give back the direction asked for. Push, Rest and
// Release are then driven against a stick in a small world, with the axes read from the stick and
// the finger from the world's input. Finger changes are read after a Step, and each stage of that
// last test starts from the finger state the one before it left.
struct CameraCase {
    const char* name;
    Vec3 euler;  // the camera's rotation, degrees
};

class AxesFor : public testing::TestWithParam<CameraCase> {};

TEST_P(AxesFor, WalkTheWayAsked) {
    const Vec3 forward = platform::QuatFromEuler(GetParam().euler) * platform::VEC3_FORWARD;
    for (int i = 0; i < 16; ++i) {
        // Sixteen steps of 22.5 degrees go once round the ground plane: i = 0 asks for +x, i = 4
        // for +z, i = 8 for -x.
        const float angle = static_cast<float>(i) * 3.14159265f / 8;
        const Vec3 wanted(std::cos(angle), 0, std::sin(angle));
        const Vec2 axes = AutopilotSteering::AxesFor(forward, wanted, 1);
        EXPECT_NEAR(glm::length(axes), 1, 1e-4f) << "a full push";
        // The joystick's reader turns the axes back into this walking direction.
        const Vec3 walked = game::JoystickInput::WalkDirection(forward, axes.x, axes.y);
        EXPECT_NEAR(walked.x, wanted.x, 1e-4f) << "direction " << i;
        EXPECT_NEAR(walked.z, wanted.z, 1e-4f) << "direction " << i;

        // The direction is five units long, yet the push must come out at 0.5, so a caller need
        // not normalise what it passes.
        const Vec2 half = AutopilotSteering::AxesFor(forward, wanted * 5.0f, 0.5f);
        EXPECT_NEAR(glm::length(half), 0.5f, 1e-4f) << "the strength, not the length of the direction";
    }
}

// Each camera is pitched, if only by 10 degrees, because the round trip needs a sideways axis. A
// level camera facing +z would answer the +x direction of i = 0 with axes of length 0, and the
// full push expected there would fail.
INSTANTIATE_TEST_SUITE_P(Cameras, AxesFor,
                         testing::Values(CameraCase{"LookingNorthDown", {45, 0, 0}},
                                         CameraCase{"TurnedAndSteep", {70, 30, 0}},
                                         CameraCase{"FacingSouth", {40, 180, 0}},
                                         CameraCase{"TurnedLeftAndShallow", {10, -120, 0}}),
                         [](const testing::TestParamInfo<CameraCase>& param) { return param.param.name; });

TEST(AutopilotSteeringAxes, ALevelCameraWalksOnlyAlongItsView) {
    const Vec3 level(0, 0, 1);
    EXPECT_EQ(AutopilotSteering::AxesFor(level, {0, 0, 1}, 1), Vec2(0, 1));
    EXPECT_EQ(AutopilotSteering::AxesFor(level, {0, 0, -1}, 1), Vec2(0, -1));
    EXPECT_EQ(AutopilotSteering::AxesFor(level, {1, 0, 0}, 1), Vec2(0, 0)) << "no sideways axis to push";
    // This camera is tilted and could push sideways, so the zero comes from the missing direction
    // alone. Dividing by its zero length would give NaN, which equals nothing.
    EXPECT_EQ(AutopilotSteering::AxesFor({0, -1, 1}, {0, 0, 0}, 1), Vec2(0, 0)) << "no direction, no push";
}

TEST(AutopilotSteeringAxes, EachPushWalksForTheCameraItIsGiven) {
    test::TestWorld t;
    auto& stick = t.world.CreateObject("Joystick").AddComponent<platform::OnScreenJoystick>();
    AutopilotSteering steering(t.input);
    const Vec3 wanted(0.6f, 0, 0.8f);
    const Vec3 north = platform::QuatFromEuler({45, 0, 0}) * platform::VEC3_FORWARD;
    const Vec3 turned = platform::QuatFromEuler({60, 100, 0}) * platform::VEC3_FORWARD;
    // The camera turned and turned back: the axes follow it each time, not the first camera.
    for (const Vec3& forward : {north, turned, north, turned}) {
        steering.Push(stick, forward, wanted, 1);
        const Vec2 expected = AutopilotSteering::AxesFor(forward, wanted, 1);
        EXPECT_NEAR(stick.Horizontal(), expected.x, 1e-6f);
        EXPECT_NEAR(stick.Vertical(), expected.y, 1e-6f);
    }
    // Without this gap the loop would prove little: if both cameras asked for nearly the same
    // axes, a push that kept the first camera's answer could still pass.
    ASSERT_GT(glm::length(AutopilotSteering::AxesFor(north, wanted, 1) - AutopilotSteering::AxesFor(turned, wanted, 1)),
              0.5f)
        << "the two cameras ask for different pushes";
}

TEST(AutopilotSteeringFinger, DownWhileWalkingUpWhenLifted) {
    test::TestWorld t;
    platform::SceneObject& object = t.world.CreateObject("Joystick");
    auto& stick = object.AddComponent<platform::OnScreenJoystick>();
    AutopilotSteering steering(t.input);
    const platform::InputState& input = t.world.GetInput();

    // Tilted down and facing +z, this camera has a sideways axis, so walking towards +x is a
    // purely horizontal push.
    steering.Push(stick, {0, -1, 1}, {1, 0, 0}, 1);
    t.Step();
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_NEAR(stick.Horizontal(), 1, 1e-5f);
    EXPECT_NEAR(stick.Vertical(), 0, 1e-5f);

    // The release edge exists only because the push above left the finger down; the axes must drop
    // to zero along with it.
    steering.Rest(&stick, false);
    t.Step();
    EXPECT_TRUE(input.GetMouseButtonUp(0)) << "a release, which the farm tool answers with a swing";
    EXPECT_EQ(stick.Axes(), Vec2(0, 0));

    steering.Rest(&stick, true);
    t.Step();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(stick.Axes(), Vec2(0, 0)) << "a finger resting on the stick pushes nothing";

    // The finger is down again from the resting stage, so this release has something to lift.
    // Unlike Rest, which leaves the axes at zero, it also ends the scripted control.
    steering.Release(&stick);
    t.Step();
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_FALSE(stick.HasScriptedAxes()) << "let go, the stick is the player's again";
}

}  // namespace
}  // namespace sw::app
