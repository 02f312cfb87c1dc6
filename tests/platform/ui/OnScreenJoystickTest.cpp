/*
 * Presses, drags, key axes and scripted values are fed to an on-screen stick frame by frame, and
 * its axes, held state and position are checked. Input set through t.input is followed by t.Step()
 * before the stick is examined, while scripted axes take effect as soon as they are set or
 * cleared. The fixture also has a reader component that samples the stick during the frame, which
 * shows whether early readers get current values. Scripted axes outrank a deflected pointer, which
 * in turn outranks the keys.
 */
#include <gtest/gtest.h>

#include "platform/ui/OnScreenJoystick.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "tests/support/TestWorld.h"

namespace sw::test {
namespace {

using platform::OnScreenJoystick;
using platform::Vec2;

// Full deflection on the test world's 1080 x 1920 screen: 0.1 of the shorter side.
constexpr float FULL = 108;
// Far enough from the edges for the longest sideways drag: 324 pixels to the right ends at x =
// 824, still on the screen.
constexpr Vec2 PRESS{500, 600};

// Reads the stick in Update; made before the stick, so it runs before anything the stick's
// object might do in the same frame.
class StickReader : public platform::Behaviour {
  public:
    // Has to be set before the first step, because Update uses it unchecked; SetUp does so once
    // both objects exist.
    OnScreenJoystick* stick = nullptr;
    Vec2 seen{0, 0};
    void Update() override { seen = stick->Axes(); }
};

struct Joystick : ::testing::Test {
    void SetUp() override {
        reader = &t.world.CreateObject("Reader").AddComponent<StickReader>();
        stick = &t.world.CreateObject("Stick").AddComponent<OnScreenJoystick>();
        reader->stick = stick;
    }
    void ExpectAxes(Vec2 expected, const char* what) {
        EXPECT_NEAR(stick->Horizontal(), expected.x, 1e-4f) << what;
        EXPECT_NEAR(stick->Vertical(), expected.y, 1e-4f) << what;
    }
    TestWorld t;
    StickReader* reader = nullptr;
    OnScreenJoystick* stick = nullptr;
};

TEST_F(Joystick, APressPlacesTheStickWhereItLands) {
    t.input.PointerDown(PRESS);
    t.Step();
    EXPECT_TRUE(stick->IsHeld());
    EXPECT_EQ(stick->StickCentre(), PRESS);
    ExpectAxes({0, 0}, "a press alone deflects nothing");

    t.input.PointerUp();
    t.Step();
    t.input.PointerDown({100, 100});
    t.Step();
    EXPECT_EQ(stick->StickCentre(), Vec2(100, 100)) << "each press places the stick anew";
}

// Deflection is the drag divided by FULL, cut to length 1. The dead zone goes by length, with its
// limit between 0.14 and 0.17, and what lies beyond is not rescaled: 0.17 reads as 0.17. For the
// far diagonal, (2, 2) has length 2.83 and shrinks to 0.7071 on each axis.
TEST_F(Joystick, DragDeflectsWithinTheUnitDiscAndTheDeadZone) {
    struct Case {
        const char* name;
        Vec2 drag;
        Vec2 axes;
    };
    const Case cases[] = {
        {"half right", {FULL / 2, 0}, {0.5f, 0}},
        {"full left", {-FULL, 0}, {-1, 0}},
        {"beyond full is clamped", {3 * FULL, 0}, {1, 0}},
        {"three quarters down", {0, -0.75f * FULL}, {0, -0.75f}},
        {"a far diagonal stays on the unit circle", {2 * FULL, 2 * FULL}, {0.70711f, 0.70711f}},
        {"inside the dead zone", {0.05f * FULL, 0.05f * FULL}, {0, 0}},
        {"just outside the dead zone", {0.17f * FULL, 0}, {0.17f, 0}},
        {"just inside the dead zone", {0.14f * FULL, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        t.input.PointerDown(PRESS);
        // The press gets a frame of its own so that the stick is placed at PRESS before the
        // pointer moves and the drag is measured from there.
        t.Step();
        t.input.PointerMove(PRESS + c.drag);
        t.Step();
        ExpectAxes(c.axes, c.name);
        // The handle is held to the same disc as the axes, even when the pointer is 324 pixels
        // away.
        EXPECT_LE(glm::length(stick->HandlePosition() - PRESS), FULL + 1e-3f) << c.name;
        t.input.PointerUp();
        t.Step();
    }
}

TEST_F(Joystick, ReleaseZeroesOnTheSameFrame) {
    t.input.PointerDown(PRESS);
    t.Step();
    t.input.PointerMove(PRESS + Vec2{FULL, 0});
    t.Step();
    ASSERT_FLOAT_EQ(stick->Horizontal(), 1);
    t.input.PointerUp();
    t.Step();
    EXPECT_FALSE(stick->IsHeld());
    ExpectAxes({0, 0}, "released");
    // The reader took its sample before the stick's object had its turn in this frame, so the
    // release must show in Axes() without waiting for that turn.
    EXPECT_EQ(reader->seen, Vec2(0, 0)) << "a reader earlier in the frame sees the release too";
}

TEST_F(Joystick, EveryReaderSeesTheCurrentFrame) {
    t.input.PointerDown(PRESS);
    t.Step();
    // 54 of 108 pixels, upwards, which should read as 0.5 in the same step.
    t.input.PointerMove(PRESS + Vec2{0, FULL / 2});
    t.Step();
    EXPECT_EQ(reader->seen, stick->Axes()) << "not last frame's value";
    EXPECT_NEAR(reader->seen.y, 0.5f, 1e-4f);
}

// The key axes keep their values between steps, so both stay at 1 from the second check to the
// end. That makes the later checks meaningful: a deflected stick replaces the keys entirely,
// leaving vertical at 0 rather than mixing in their 1.
TEST_F(Joystick, KeyboardAxesFeedTheStickWhenThePointerDoesNot) {
    t.input.SetAxis("Horizontal", 1);
    t.Step();
    ExpectAxes({1, 0}, "keys alone");

    t.input.SetAxis("Vertical", 1);
    t.Step();
    ExpectAxes({0.70711f, 0.70711f}, "a diagonal of keys is no faster than a push");

    t.input.PointerDown(PRESS);
    t.Step();
    ExpectAxes({0.70711f, 0.70711f}, "a held stick inside its dead zone gives way to the keys");

    t.input.PointerMove(PRESS + Vec2{-FULL / 2, 0});
    t.Step();
    ExpectAxes({-0.5f, 0}, "a deflected stick wins over the keys");

    stick->keyboardAxes = false;
    t.input.PointerUp();
    t.Step();
    ExpectAxes({0, 0}, "keys switched off");
}

TEST_F(Joystick, ScriptedAxesOverrideUntilCleared) {
    t.input.PointerDown(PRESS);
    t.Step();
    t.input.PointerMove(PRESS + Vec2{FULL, 0});
    // The pointer is dragged fully right in the same frame, so reading (0, -0.5) proves that the
    // scripted value replaces it rather than adding to it.
    stick->SetScriptedAxes(0, -0.5f);
    t.Step();
    ExpectAxes({0, -0.5f}, "scripted");
    EXPECT_EQ(reader->seen, Vec2(0, -0.5f));

    // No step follows: the value is cut down when read or set, from length 5 to (3/5, 4/5).
    stick->SetScriptedAxes(3, 4);
    ExpectAxes({0.6f, 0.8f}, "clamped to the unit disc, at once");

    // The pointer is still held at full right, so its deflection returns at once.
    stick->ClearScriptedAxes();
    ExpectAxes({1, 0}, "back to the pointer");

    stick->SetEnabled(false);
    t.Step();
    ExpectAxes({0, 0}, "a disabled stick reads zero");
    EXPECT_FALSE(stick->IsHeld());
}

TEST_F(Joystick, APressOnAControlNeverStartsTheStick) {
    // A 200 x 100 button at the bottom-left corner of the screen.
    platform::SceneObject& button = t.world.CreateObject("Button");
    auto& rect = button.AddComponent<platform::UIRect>();
    // Anchors and pivot all at the corner make the button cover (0, 0) to (200, 100). The press at
    // (50, 50) is inside it, and the later move to x = 266 is outside.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.sizeDelta = {200, 100};
    auto& image = button.AddComponent<platform::UIImage>();

    t.input.PointerDown({50, 50});
    t.Step();
    EXPECT_FALSE(stick->IsHeld()) << "the press landed on the button";
    t.input.PointerMove(Vec2{50, 50} + Vec2{2 * FULL, 0});
    t.Step();
    EXPECT_FALSE(stick->IsHeld()) << "sliding off the button keeps the press the button's";
    ExpectAxes({0, 0}, "a press on a control moves nothing");

    t.input.PointerUp();
    t.Step();
    t.input.PointerDown(PRESS);
    t.Step();
    EXPECT_TRUE(stick->IsHeld()) << "the next press, off the button, places the stick";

    t.input.PointerUp();
    t.Step();
    // The same spot is pressed again with only this flag changed, so the flag alone decides
    // whether the image keeps the press from the stick.
    image.raycastTarget = false;
    t.input.PointerDown({50, 50});
    t.Step();
    EXPECT_TRUE(stick->IsHeld()) << "a picture that takes no presses is no control";
}

}  // namespace
}  // namespace sw::test
