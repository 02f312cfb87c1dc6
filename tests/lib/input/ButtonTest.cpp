/*
 * Tests the button queries against scripted input: each test changes button states, steps one
 * frame so that the change becomes visible, and then checks which of the three queries report an
 * edge in that frame.
 */
#include <gtest/gtest.h>

#include "lib/input/Button.h"
#include "tests/support/TestWorld.h"

namespace sw::lib::GameInput {
namespace {

struct Edges {
    bool fire;
    bool confirm;
    bool esc;
};

// Samples all three within the same frame, so the results can be compared with each other.
Edges Read() {
    return {Button::Fire(), Button::Confirm(), Button::Esc()};
}

TEST(Button, FireIsThePressOfConfirmAndConfirmAndEscAreTheirReleases) {
    test::TestWorld t;
    t.input.SetButton("Confirm", true);
    t.input.SetButton("Esc", true);
    t.Step();
    Edges e = Read();
    EXPECT_TRUE(e.fire);
    EXPECT_FALSE(e.confirm);
    EXPECT_FALSE(e.esc);

    t.Step();
    e = Read();
    EXPECT_FALSE(e.fire) << "held is not pressed again";
    EXPECT_FALSE(e.confirm);

    t.input.SetButton("Confirm", false);
    t.input.SetButton("Esc", false);
    t.Step();
    e = Read();
    EXPECT_FALSE(e.fire);
    EXPECT_TRUE(e.confirm);
    EXPECT_TRUE(e.esc);
}

// Three frames per tap: pressed in the first, released in the second, and nothing left over in the
// third.
TEST(Button, AScriptedTapIsAPressOneFrameAndAReleaseTheNext) {
    test::TestWorld t;
    t.input.TapButton("Esc");
    t.input.TapButton("Confirm");
    t.Step();
    EXPECT_TRUE(Button::Fire());
    EXPECT_FALSE(Button::Esc());
    t.Step();
    EXPECT_TRUE(Button::Esc());
    EXPECT_TRUE(Button::Confirm());
    t.Step();
    EXPECT_FALSE(Button::Esc());
    EXPECT_FALSE(Button::Confirm());
}

}  // namespace
}  // namespace sw::lib::GameInput
