// The window's input source, fed with made-up SDL events (no window or display needed).

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/window/SdlInput.h"

namespace sw::test {
namespace {

using namespace platform;

// The event is zeroed first, so a field that is not filled in here reads as 0. Only the scancode
// is given, not the keycode, which is enough for keys to be recognised by position.
SDL_Event KeyEvent(SDL_Scancode scancode, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = scancode;
    return e;
}

// x and y are in window units counted from the top left, as SDL reports them, not in pixels.
SDL_Event MouseButton(int x, int y, bool down, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, with y growing downwards.
SDL_Event FingerEvent(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// SDL's axis values run from -32768 to 32767, and up on a stick is negative.
SDL_Event StickEvent(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

struct Source {
    SdlInput input;
    InputSnapshot snapshot;

    Source() { input.SetScreenSize(800, 1000, 400, 500); }  // a high-DPI window: 2 pixels a unit
    void Send(const SDL_Event& e) { input.HandleEvent(e); }
    // Each call stands for one frame and refills the same snapshot. A reference kept from an
    // earlier call therefore shows the newest frame; a test that wants to keep a frame must copy
    // it.
    InputSnapshot& Poll() {
        input.Poll(snapshot);
        return snapshot;
    }
};

TEST(SdlInput, KeysAndTheLeftStickMakeTheMovementAxes) {
    struct Case {
        std::vector<SDL_Scancode> held;
        float horizontal;
        float vertical;
    };
    const Case cases[] = {
        {{SDL_SCANCODE_D}, 1, 0},
        {{SDL_SCANCODE_A, SDL_SCANCODE_W}, -1, 1},
        {{SDL_SCANCODE_LEFT, SDL_SCANCODE_DOWN}, -1, -1},
        {{SDL_SCANCODE_A, SDL_SCANCODE_D}, 0, 0},      // opposite keys cancel
        {{SDL_SCANCODE_RIGHT, SDL_SCANCODE_D}, 1, 0},  // two keys one way are still one step
    };
    for (const Case& c : cases) {
        // A new source for each case, so that keys held in one do not carry into the next.
        Source s;
        for (const SDL_Scancode key : c.held)
            s.Send(KeyEvent(key, true));
        const InputSnapshot& frame = s.Poll();
        EXPECT_FLOAT_EQ(frame.axes.at("Horizontal"), c.horizontal);
        EXPECT_FLOAT_EQ(frame.axes.at("Vertical"), c.vertical);
    }
    // The stick counts beyond its dead zone, with up as positive.
    Source s;
    // 16384 of 32767 is about 0.5, so the part beyond the dead zone is not rescaled. The vertical
    // value is sent as -32767 and comes out as +1.
    s.Send(StickEvent(SDL_CONTROLLER_AXIS_LEFTX, 16384));
    s.Send(StickEvent(SDL_CONTROLLER_AXIS_LEFTY, -32767));
    EXPECT_NEAR(s.Poll().axes.at("Horizontal"), 0.5f, 1e-3);
    EXPECT_NEAR(s.snapshot.axes.at("Vertical"), 1, 1e-3);
    // 3000 of 32767 is about 0.09, inside the dead zone, and must read as exactly 0 on both axes.
    s.Send(StickEvent(SDL_CONTROLLER_AXIS_LEFTX, 3000));
    s.Send(StickEvent(SDL_CONTROLLER_AXIS_LEFTY, 3000));
    EXPECT_FLOAT_EQ(s.Poll().axes.at("Horizontal"), 0);
    EXPECT_FLOAT_EQ(s.snapshot.axes.at("Vertical"), 0);
}

TEST(SdlInput, TheGamesKeysAndButtonsAreReported) {
    Source s;
    for (const SDL_Scancode key : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_M, SDL_SCANCODE_H, SDL_SCANCODE_GRAVE})
        s.Send(KeyEvent(key, true));
    const InputSnapshot& frame = s.Poll();
    for (const Key key : {Key::Escape, Key::M, Key::H, Key::Backquote})
        EXPECT_TRUE(frame.keys[static_cast<std::size_t>(key)]) << static_cast<int>(key);
    EXPECT_TRUE(frame.buttons.at("Esc"));
    EXPECT_FALSE(frame.buttons.at("Confirm"));
    // SDL numbers the digit row 1 to 9 and then 0, so 0 cannot be mapped by the same offset as the
    // others and is checked by itself. A key outside the mapping gives None.
    EXPECT_EQ(KeyFromScancode(SDL_SCANCODE_0), Key::Num0);
    EXPECT_EQ(KeyFromScancode(SDL_SCANCODE_1), Key::Num1);
    EXPECT_EQ(KeyFromScancode(SDL_SCANCODE_F5), Key::None);
}

// All four events arrive before the first poll, so going by the final state alone would lose the
// click and the key press. They must show as held for one frame and be gone in the next.
TEST(SdlInput, APressAndReleaseBetweenTwoFramesShowsForOneFrame) {
    Source s;
    s.Send(KeyEvent(SDL_SCANCODE_SPACE, true));
    s.Send(KeyEvent(SDL_SCANCODE_SPACE, false));
    s.Send(MouseButton(10, 20, true));
    s.Send(MouseButton(10, 20, false));
    EXPECT_TRUE(s.Poll().keys[static_cast<std::size_t>(Key::Space)]);
    EXPECT_TRUE(s.snapshot.buttons.at("Confirm"));
    EXPECT_TRUE(s.snapshot.pointerButtons[0]);
    EXPECT_FALSE(s.Poll().keys[static_cast<std::size_t>(Key::Space)]);
    EXPECT_FALSE(s.snapshot.pointerButtons[0]);
    // A key held across frames is released on the frame its release comes.
    s.Send(KeyEvent(SDL_SCANCODE_W, true));
    EXPECT_TRUE(s.Poll().keys[static_cast<std::size_t>(Key::W)]);
    // The press was already reported in the previous frame, so this release is not held back for
    // another one.
    s.Send(KeyEvent(SDL_SCANCODE_W, false));
    EXPECT_FALSE(s.Poll().keys[static_cast<std::size_t>(Key::W)]);
}

// (100, 50) in window units is (200, 100) in pixels at two pixels a unit. Counted from the bottom
// of a 1000-pixel screen, 100 from the top becomes 900.
TEST(SdlInput, TheMouseIsThePointerInPixelsFromTheBottomLeft) {
    Source s;
    s.Send(MouseButton(100, 50, true));
    const InputSnapshot& frame = s.Poll();
    EXPECT_TRUE(frame.pointerButtons[0]);
    EXPECT_EQ(frame.pointerPosition, Vec2(200, 900));
    EXPECT_EQ(frame.screenWidth, 800);
    EXPECT_EQ(frame.screenHeight, 1000);
    // The right button is reported at index 1, though SDL's own number for it is 3.
    s.Send(MouseButton(100, 50, true, SDL_BUTTON_RIGHT));
    EXPECT_TRUE(s.Poll().pointerButtons[1]);
}

TEST(SdlInput, TheFirstFingerDragsThePointerAndEveryFingerIsATouch) {
    Source s;
    s.Send(FingerEvent(SDL_FINGERDOWN, 7, 0.25f, 0.5f));
    // A copy rather than a reference, reassigned after each poll below.
    InputSnapshot frame = s.Poll();
    EXPECT_TRUE(frame.pointerButtons[0]);
    // A quarter of 800 pixels across, and half of 1000 up from the bottom.
    EXPECT_EQ(frame.pointerPosition, Vec2(200, 500));
    ASSERT_EQ(frame.touches.size(), 1u);
    EXPECT_EQ(frame.touches[0].phase, TouchPhase::Began);

    s.Send(FingerEvent(SDL_FINGERDOWN, 9, 0.75f, 0.5f));  // a second finger does not take the pointer
    frame = s.Poll();
    ASSERT_EQ(frame.touches.size(), 2u);
    EXPECT_EQ(frame.touches[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(frame.touches[1].phase, TouchPhase::Began);
    EXPECT_EQ(frame.pointerPosition, Vec2(200, 500));

    // Only the finger that holds the pointer moves: x is 0.5 of 800 = 400, and y is (1 - 0.25) of
    // 1000 = 750.
    s.Send(FingerEvent(SDL_FINGERMOTION, 7, 0.5f, 0.25f));
    frame = s.Poll();
    EXPECT_EQ(frame.touches[0].phase, TouchPhase::Moved);
    EXPECT_EQ(frame.pointerPosition, Vec2(400, 750));
    EXPECT_TRUE(frame.pointerButtons[0]);

    s.Send(FingerEvent(SDL_FINGERUP, 7, 0.5f, 0.25f));
    frame = s.Poll();
    EXPECT_FALSE(frame.pointerButtons[0]);
    EXPECT_EQ(frame.pointerPosition, Vec2(400, 750));  // released where it was lifted
    // The lifted finger stays in the list for this one frame, so that its Ended phase can be seen,
    // while the second finger is still down.
    ASSERT_EQ(frame.touches.size(), 2u);
    EXPECT_EQ(frame.touches[0].phase, TouchPhase::Ended);
    // An ended touch is reported once.
    EXPECT_EQ(s.Poll().touches.size(), 1u);
}

SDL_Event PadButton(SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

// Opposite keys cancel to 0, but the last case shows that pad and keys are not added up: the right
// shoulder button wins over Q and gives 1, not 0.
TEST(SdlInput, ShoulderComesFromTheShoulderButtonsOrQAndE) {
    struct Case {
        std::vector<SDL_Event> events;
        float shoulder;
    };
    const Case cases[] = {
        {{KeyEvent(SDL_SCANCODE_E, true)}, 1},
        {{KeyEvent(SDL_SCANCODE_Q, true)}, -1},
        {{KeyEvent(SDL_SCANCODE_Q, true), KeyEvent(SDL_SCANCODE_E, true)}, 0},
        {{PadButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true)}, -1},
        {{PadButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true), KeyEvent(SDL_SCANCODE_Q, true)}, 1},
    };
    for (const Case& c : cases) {
        Source s;
        for (const SDL_Event& e : c.events)
            s.Send(e);
        // The poll comes first; the next line reads the snapshot it filled.
        EXPECT_FLOAT_EQ(s.Poll().axes.at("Shoulder"), c.shoulder);
        EXPECT_FLOAT_EQ(s.snapshot.axes.at("Horizontal"), 0) << "Q and E are not movement";
    }
}

// Each source of Confirm is pressed and released before the next is tried, so a true result can
// come only from the one just sent.
TEST(SdlInput, ConfirmIsAlsoThePadsAAndThePointersPress) {
    Source s;
    s.Send(PadButton(SDL_CONTROLLER_BUTTON_A, true));
    EXPECT_TRUE(s.Poll().buttons.at("Confirm"));
    s.Send(PadButton(SDL_CONTROLLER_BUTTON_A, false));
    EXPECT_FALSE(s.Poll().buttons.at("Confirm"));
    s.Send(PadButton(SDL_CONTROLLER_BUTTON_BACK, true));
    EXPECT_TRUE(s.Poll().buttons.at("Esc"));

    s.Send(FingerEvent(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
    EXPECT_TRUE(s.Poll().buttons.at("Confirm")) << "a touch";
    s.Send(FingerEvent(SDL_FINGERUP, 3, 0.5f, 0.5f));
    EXPECT_FALSE(s.Poll().buttons.at("Confirm"));
    // The right button does press the pointer, but Confirm follows pointer button 0 only.
    s.Send(MouseButton(5, 5, true, SDL_BUTTON_RIGHT));
    EXPECT_FALSE(s.Poll().buttons.at("Confirm")) << "only the primary button";
}

TEST(SdlInput, ReleaseAllLetsGoOfEverything) {
    Source s;
    s.Send(KeyEvent(SDL_SCANCODE_D, true));
    s.Send(MouseButton(1, 1, true));
    s.Send(FingerEvent(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    s.Send(StickEvent(SDL_CONTROLLER_AXIS_LEFTX, 32767));
    // This poll reports the held state and the new touch once, so what the next poll shows is the
    // effect of ReleaseAll() and not of a press seen for the first time.
    s.Poll();
    s.input.ReleaseAll();
    const InputSnapshot& frame = s.Poll();
    EXPECT_FALSE(frame.keys[static_cast<std::size_t>(Key::D)]);
    EXPECT_FALSE(frame.pointerButtons[0]);
    EXPECT_FLOAT_EQ(frame.axes.at("Horizontal"), 0);
    ASSERT_EQ(frame.touches.size(), 1u);
    // The touch is not dropped silently: it gets one last entry, marked Canceled rather than
    // Ended, so a reader can tell it from a finger that was lifted.
    EXPECT_EQ(frame.touches[0].phase, TouchPhase::Canceled);
}

}  // namespace
}  // namespace sw::test
