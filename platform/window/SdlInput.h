#pragma once
// The window's input source: SDL events turned into the frame's input state.
//
// - Keys by position (WASD stays WASD on any layout). The "Horizontal" and "Vertical" axes come
//   from WASD and the arrows (-1, 0 or 1), or from a gamepad's left stick when it is pushed
//   further; "Shoulder" from the gamepad's shoulder buttons, else Q (-1) and E (1). Buttons:
//   "Esc" (Escape, the gamepad's back and B), "Confirm" (Return, Space, the gamepad's A, and the
//   pointer's primary press: on a phone a touch is the only button there is).
// - The mouse's left, right and middle buttons are the pointer's buttons; a touch is a touch, and
//   the first finger down is also the pointer (press, drag, release), so pointer code works on
//   both. Positions are pixels from the bottom-left of the drawable area.
// - A press and release that both fall between two frames still shows as held for one frame, so
//   a quick tap or key stroke is never lost.
// - ReleaseAll lets go of everything (the window calls it when focus is lost, so that no key
//   stays held while the player is elsewhere).

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Input.h"

union SDL_Event;

namespace sw::platform {

class SdlInput final : public InputSource {
  public:
    static constexpr float STICK_DEAD_ZONE = 0.2f;

    void HandleEvent(const SDL_Event& event);
    // The drawable size in pixels and the window's size in its own units (they differ on high-DPI
    // screens), for converting positions.
    void SetScreenSize(int drawableWidth, int drawableHeight, int windowWidth, int windowHeight);
    void ReleaseAll();

    void Poll(InputSnapshot& next) override;

  private:
    // Held state with the "pressed since the last frame" latch.
    struct Held {
        bool down = false;
        bool pressedSincePoll = false;
        bool releaseAfterPoll = false;

        void Press() {
            down = true;
            pressedSincePoll = true;
            releaseAfterPoll = false;
        }
        void Release() {
            if (pressedSincePoll)
                releaseAfterPoll = true;
            else
                down = false;
        }
        bool Report() {
            const bool held = down;
            if (releaseAfterPoll) down = false;
            pressedSincePoll = releaseAfterPoll = false;
            return held;
        }
    };
    struct Finger {
        std::int64_t id = 0;
        int fingerId = 0;
        Vec2 position{0, 0};
        TouchPhase phase = TouchPhase::Began;
        bool changed = true;
    };

    [[nodiscard]] Vec2 FromWindow(float x, float y) const;
    [[nodiscard]] Vec2 FromNormalised(float x, float y) const;
    void FingerDown(std::int64_t id, Vec2 position);
    void FingerMoved(std::int64_t id, Vec2 position);
    void FingerUp(std::int64_t id, Vec2 position, bool cancelled);

    std::array<Held, static_cast<std::size_t>(Key::Count)> keys_{};
    std::array<Held, 3> mouse_{};
    Vec2 mousePosition_{0, 0};
    Held confirmPad_;
    Held escPad_;
    Held shoulderLeft_;
    Held shoulderRight_;
    Vec2 stick_{0, 0};
    std::vector<Finger> fingers_;
    int nextFingerId_ = 0;
    // The finger that drives the pointer, while it is down.
    std::int64_t pointerFinger_ = -1;
    bool pointerFromFinger_ = false;
    Held fingerPress_;
    Vec2 fingerPosition_{0, 0};
    int width_ = 0;
    int height_ = 0;
    Vec2 windowScale_{1, 1};
};

// The engine's key for an SDL scancode (Key::None for keys the game does not read).
[[nodiscard]] Key KeyFromScancode(int scancode);

}  // namespace sw::platform
