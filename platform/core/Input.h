#pragma once
// Player input as the game reads it: named axes and buttons, keys, the pointer and touches, the
// screen size. A source (scripted for tests and the runner; the window's for play) writes the held
// state once per frame in the input phase; edges (down/up this frame) follow from the change.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace sw::platform {

enum class Key : std::uint8_t {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Left,
    Right,
    Up,
    Down,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    Backquote,
    LeftShift,
    RightShift,
    Count
};

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0, 0};  // pixels, origin bottom-left
    TouchPhase phase = TouchPhase::Began;
};

// Everything a source reports for one frame.
struct InputSnapshot {
    std::map<std::string, float, std::less<>> axes;    // "Horizontal", "Vertical", "Shoulder"
    std::map<std::string, bool, std::less<>> buttons;  // held: "Confirm", "Esc"
    std::array<bool, static_cast<std::size_t>(Key::Count)> keys{};
    std::array<bool, 3> pointerButtons{};  // primary, secondary, middle
    Vec2 pointerPosition{0, 0};            // pixels, origin bottom-left
    std::vector<Touch> touches;
    int screenWidth = 1080;
    int screenHeight = 1920;
};

class InputSource {
  public:
    virtual ~InputSource() = default;
    // Writes this frame's state; fields it does not touch keep last frame's values.
    virtual void Poll(InputSnapshot& next) = 0;
};

// A source that reports what it was told: tests and the autopilot drive the game through it.
class ScriptedInput final : public InputSource {
  public:
    void SetAxis(std::string_view name, float value);
    void SetButton(std::string_view name, bool held);
    // A press and release: held on the next frame, released on the one after (so both the
    // button's down and its up edge are seen, as a player's tap of "Confirm" or "Esc").
    void TapButton(std::string_view name);
    void SetKey(Key key, bool held);
    void PointerDown(Vec2 position, int button = 0);
    void PointerMove(Vec2 position);
    void PointerUp(int button = 0);
    void SetScreenSize(int width, int height);
    // Clears every axis, button, key and the pointer.
    void ReleaseAll();

    void Poll(InputSnapshot& next) override;

  private:
    InputSnapshot wanted_;
    std::vector<std::string> releaseAfterPoll_;
};

class InputState {
  public:
    InputState();
    void SetSource(std::shared_ptr<InputSource> source) { source_ = std::move(source); }
    [[nodiscard]] InputSource* GetSource() const { return source_.get(); }
    // The input phase: the source writes the frame's state.
    void BeginFrame();

    [[nodiscard]] float GetAxis(std::string_view name) const;
    [[nodiscard]] bool GetButton(std::string_view name) const;
    [[nodiscard]] bool GetButtonDown(std::string_view name) const;
    [[nodiscard]] bool GetButtonUp(std::string_view name) const;
    [[nodiscard]] bool GetKey(Key key) const;
    [[nodiscard]] bool GetKeyDown(Key key) const;
    [[nodiscard]] bool GetKeyUp(Key key) const;
    [[nodiscard]] bool GetMouseButton(int button) const;
    [[nodiscard]] bool GetMouseButtonDown(int button) const;
    [[nodiscard]] bool GetMouseButtonUp(int button) const;
    [[nodiscard]] Vec2 MousePosition() const { return now_.pointerPosition; }
    [[nodiscard]] int TouchCount() const { return static_cast<int>(now_.touches.size()); }
    [[nodiscard]] Touch GetTouch(int index) const;
    [[nodiscard]] int ScreenWidth() const { return now_.screenWidth; }
    [[nodiscard]] int ScreenHeight() const { return now_.screenHeight; }

  private:
    static bool Held(const std::map<std::string, bool, std::less<>>& buttons, std::string_view name);
    std::shared_ptr<InputSource> source_;
    InputSnapshot now_;
    InputSnapshot before_;
};

// Reads the current world's input (see World::Current).
class Input {
  public:
    [[nodiscard]] static float GetAxis(std::string_view name);
    [[nodiscard]] static bool GetButton(std::string_view name);
    [[nodiscard]] static bool GetButtonDown(std::string_view name);
    [[nodiscard]] static bool GetButtonUp(std::string_view name);
    [[nodiscard]] static bool GetKey(Key key);
    [[nodiscard]] static bool GetKeyDown(Key key);
    [[nodiscard]] static bool GetKeyUp(Key key);
    [[nodiscard]] static bool GetMouseButton(int button);
    [[nodiscard]] static bool GetMouseButtonDown(int button);
    [[nodiscard]] static bool GetMouseButtonUp(int button);
    [[nodiscard]] static Vec2 MousePosition();
    [[nodiscard]] static int TouchCount();
    [[nodiscard]] static Touch GetTouch(int index);
};

class Screen {
  public:
    [[nodiscard]] static int Width();
    [[nodiscard]] static int Height();
};

}  // namespace sw::platform
