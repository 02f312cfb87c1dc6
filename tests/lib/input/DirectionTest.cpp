/*
 * Tests where the steering direction comes from: an on-screen joystick on the same object if there
 * is one, otherwise the named input axes. Direction is read through static functions backed by a
 * single static instance and a static joystick flag. The later tests therefore cover how that
 * shared state changes when a component is disabled or replaced by a newer one.
 */
#include <gtest/gtest.h>

#include "lib/input/Direction.h"
#include "platform/core/SceneObject.h"
#include "tests/support/TestWorld.h"

namespace sw::lib::GameInput {
namespace {

// The joystick ignores the keys here, so that "at rest" really is at rest.
constexpr const char* PAD = R"({"objects": [
  {"name": "Pad", "components": [{"type": "OnScreenJoystick", "keyboardAxes": false},
                                 {"type": "GameInput.Direction"}]}
]})";

class DirectionTest : public ::testing::Test {
  protected:
    // Only for tests that have loaded PAD, as neither lookup is checked for null.
    platform::OnScreenJoystick& Joystick() const {
        return *t.world.FindRoot("Pad")->GetComponent<platform::OnScreenJoystick>();
    }
    test::TestWorld t;
};

TEST_F(DirectionTest, WithoutAJoystickTheNamedAxesAreTheDirection) {
    ASSERT_TRUE(
        t.LoadScene(R"({"objects": [{"name": "Steer", "components": [{"type": "GameInput.Direction"}]}]})"));
    t.input.SetAxis("Horizontal", -0.5f);
    t.input.SetAxis("Vertical", 0.25f);
    t.Step();
    EXPECT_FALSE(Direction::hasVirtualJoystick);
    EXPECT_FLOAT_EQ(Direction::x(), -0.5f);
    EXPECT_FLOAT_EQ(Direction::y(), 0.25f);
    EXPECT_FLOAT_EQ(Direction::_horizontal, -0.5f);
}

TEST_F(DirectionTest, APushedJoystickWinsAndOneAtRestLeavesItToTheKeys) {
    ASSERT_TRUE(t.LoadScene(PAD));
    ASSERT_TRUE(Direction::hasVirtualJoystick);
    t.input.SetAxis("Horizontal", 1);
    t.input.SetAxis("Vertical", -1);
    t.Step();
    EXPECT_FLOAT_EQ(Direction::x(), 1) << "the joystick is at rest";
    EXPECT_FLOAT_EQ(Direction::y(), -1);

    // Only x is pushed. The y of 0 counts as at rest, so y still comes from the Vertical axis.
    Joystick().SetScriptedAxes(0.6f, 0);
    t.Step();
    EXPECT_FLOAT_EQ(Direction::x(), 0.6f);
    EXPECT_FLOAT_EQ(Direction::y(), -1) << "each axis falls back on its own";
}

TEST_F(DirectionTest, DisablingItForgetsTheJoystick) {
    ASSERT_TRUE(t.LoadScene(PAD));
    Joystick().SetScriptedAxes(0.6f, 0.6f);
    t.input.SetAxis("Horizontal", -0.2f);
    t.Step();
    Direction::instance->SetEnabled(false);
    // No frame is stepped after the switch, so disabling must clear the flag within the call, and
    // enabling must find the joystick again just as directly.
    EXPECT_FALSE(Direction::hasVirtualJoystick);
    EXPECT_FLOAT_EQ(Direction::x(), -0.2f);
    Direction::instance->SetEnabled(true);
    EXPECT_FLOAT_EQ(Direction::x(), 0.6f);
}

TEST_F(DirectionTest, TheNewestDirectionDestroysTheOlderOne) {
    ASSERT_TRUE(t.LoadScene(PAD));
    // A Ref instead of a plain reference, so that the test can still ask whether the object is
    // alive after it is destroyed.
    const platform::Ref<Direction> older = Direction::instance;
    platform::SceneObject& other = t.world.CreateObject("Other");
    Direction& newer = other.AddComponent<Direction>();
    t.Step();
    EXPECT_FALSE(older.IsAlive());
    EXPECT_EQ(Direction::instance.Get(), &newer);
    EXPECT_FALSE(Direction::hasVirtualJoystick) << "the new one has no joystick on its object";
}

TEST_F(DirectionTest, TheOlderOneGoingDoesNotTakeTheNewerOnesJoystickAway) {
    ASSERT_TRUE(
        t.LoadScene(R"({"objects": [{"name": "Steer", "components": [{"type": "GameInput.Direction"}]}]})"));
    const platform::Ref<Direction> older = Direction::instance;
    platform::SceneObject& pad = t.world.CreateObject("Pad");
    // The joystick is added before the Direction, so it is already there when the Direction
    // becomes active.
    pad.AddComponent<platform::OnScreenJoystick>().SetScriptedAxes(0.6f, 0);
    pad.AddComponent<Direction>();
    // The older one goes during this step, after the newer has set the shared flag. If its
    // shutdown cleared the flag regardless of who is the current instance, the joystick would be
    // lost.
    t.Step();
    ASSERT_FALSE(older.IsAlive());
    EXPECT_TRUE(Direction::hasVirtualJoystick);
    EXPECT_FLOAT_EQ(Direction::x(), 0.6f);
}

}  // namespace
}  // namespace sw::lib::GameInput
