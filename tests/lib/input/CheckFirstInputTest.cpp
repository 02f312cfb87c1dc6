/*
 * Tests the component that waits for a player's first input and then raises LevelStart. Each test
 * attaches a listener that counts the events, scripts some input and steps frames. The component
 * disables itself once it has fired, so the tests check both the count and the enabled state.
 */
#include <gtest/gtest.h>

#include "lib/input/CheckFirstInput.h"
#include "platform/core/SceneObject.h"
#include "tests/support/TestWorld.h"
#include "tween/TweenExt.h"

namespace sw::lib {
namespace {

class CheckFirstInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        check = &t.world.CreateObject("Check").AddComponent<CheckFirstInput>();
        tween::TweenExt::Add(*check, tween::GameEvent::LevelStart, [this] { ++starts; });
    }
    test::TestWorld t;
    CheckFirstInput* check = nullptr;
    int starts = 0;
};

TEST_F(CheckFirstInputTest, NothingHappensWithoutInput) {
    t.input.PointerDown({10, 10});  // a touch alone is not one of the named inputs
    t.Step(10);
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(check->IsEnabled());
}

TEST_F(CheckFirstInputTest, TheFirstOfTheNamedInputsStartsTheLevelOnce) {
    // Every case needs a fresh world, because the component is disabled after it fires. The two
    // values show that neither the sign nor a small size matters, and the five frames that the
    // event is not repeated.
    for (const char* axis : {"Horizontal", "Vertical", "Shoulder"}) {
        for (const float value : {-0.2f, 1.0f}) {
            test::TestWorld fresh;
            auto& c = fresh.world.CreateObject("Check").AddComponent<CheckFirstInput>();
            int count = 0;
            tween::TweenExt::Add(c, tween::GameEvent::LevelStart, [&count] { ++count; });
            fresh.input.SetAxis(axis, value);
            fresh.Step(5);
            EXPECT_EQ(count, 1) << axis << " " << value;
            EXPECT_FALSE(c.IsEnabled());
        }
    }
}

TEST_F(CheckFirstInputTest, AConfirmPressCountsOnItsFirstFrameOnly) {
    t.input.SetButton("Confirm", true);
    t.Step();
    EXPECT_EQ(starts, 1);
    check->SetEnabled(true);  // held on: no new press
    t.Step(3);
    EXPECT_EQ(starts, 1);
    // The button must be seen released for a frame before it can count as a new press.
    t.input.SetButton("Confirm", false);
    t.Step();
    t.input.SetButton("Confirm", true);
    t.Step();
    EXPECT_EQ(starts, 2);
}

// Trigger acts within the call, before any frame runs, and input after it adds nothing.
TEST_F(CheckFirstInputTest, TriggerDoesWhatTheFirstInputDoes) {
    check->Trigger();
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(check->IsEnabled());
    t.input.SetAxis("Horizontal", 1);
    t.Step(3);
    EXPECT_EQ(starts, 1);
}

}  // namespace
}  // namespace sw::lib
