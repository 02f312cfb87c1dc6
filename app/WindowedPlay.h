#pragma once
// Playing in a window: the game's world stepped at the display's pace (60 frames a second with
// vsync), drawn by the renderer, with the window's input (the mouse or a touch as the floating
// joystick, WASD and the arrows, Esc, a gamepad's left stick) and the application events: losing
// focus or being minimised pauses (the game saves), coming back resumes, closing the window quits
// after the game's save. Sound goes to the sound device, every sound also flashes on screen; the
// sound and haptics toggles are remembered in the save store. With the debug console on, the
// backquote key opens its line at the top of the window.
//
//   if (auto reason = NoDisplayReason()) { play headless instead }
//   if (auto status = RunWindowed(options, whyNot)) return *status;   // until the window closes
//
// WindowedGame is the loop's body, for tests: Frame(dt) handles the pending events and, unless
// paused, steps and draws one frame.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Runner.h"
#include "platform/core/World.h"
#include "platform/scene/Result.h"

namespace sw::platform {
struct KeyPress;
class Window;
class SceneManager;
class SaveStore;
namespace gl {
class SceneRenderer;
}
}  // namespace sw::platform

namespace sw::app {

class AppOverlay;
class ConsoleGate;
class GameHost;

struct PlayOptions {
    std::filesystem::path assets;
    std::filesystem::path saveFile;  // empty: the default save file
    bool consoleOn = false;
    std::vector<ConsoleLine> console;  // run once a level is running (frames count from 1)
    ScreenSize size{800, 1000};        // the window, in the window system's units
    bool hidden = false;               // tests
    bool soundDevice = true;           // false: the null backend even with the sound on (tests)
    // The window's last frame, written here as PNG when the window closes.
    std::optional<std::filesystem::path> screenshot;
};

// Why no window can be shown here (no display named, or SDL cannot reach it), or nullopt.
[[nodiscard]] std::optional<std::string> NoDisplayReason();

class WindowedGame {
  public:
    [[nodiscard]] static platform::Result<std::unique_ptr<WindowedGame>> Open(const PlayOptions& options);
    ~WindowedGame();
    WindowedGame(const WindowedGame&) = delete;
    WindowedGame& operator=(const WindowedGame&) = delete;

    // The pending events, then (unless paused) one step of `dt` seconds and its picture. False once
    // the window was asked to close; the caller then calls Quit.
    bool Frame(float dt);
    // Sends the application quit once (the game saves).
    void Quit();
    // The last frame drawn, as a PNG.
    [[nodiscard]] platform::Status WriteScreenshot(const std::filesystem::path& file) const;

    [[nodiscard]] platform::World& GetWorld();
    [[nodiscard]] platform::Window& GetWindow() const { return *window_; }
    [[nodiscard]] AppOverlay& Overlay() const { return *overlay_; }
    [[nodiscard]] bool Paused() const;
    [[nodiscard]] const std::string& Title() const { return title_; }
    // Frames stepped (paused frames are not).
    [[nodiscard]] std::uint64_t Steps() const { return steps_; }

  private:
    WindowedGame() = default;
    platform::Status Start(const PlayOptions& options);
    void ApplySettings();
    void UpdateTitle();
    // True when the console takes the key from the game.
    bool OnConsoleKey(const platform::KeyPress& press);

    // Destroyed in reverse: the world, then the renderer, then the window whose context it uses.
    std::unique_ptr<platform::Window> window_;
    std::unique_ptr<platform::gl::SceneRenderer> renderer_;
    std::unique_ptr<GameHost> host_;
    platform::SceneManager* scenes_ = nullptr;
    platform::SaveStore* saves_ = nullptr;
    AppOverlay* overlay_ = nullptr;
    std::shared_ptr<ConsoleGate> gate_;
    std::vector<ConsoleLine> pending_;
    std::string title_;
    bool soundDevice_ = true;
    std::uint64_t steps_ = 0;
};

// The windowed game until its window closes: exit status 0, or 1 when the screenshot asked for
// could not be written. Nullopt, with the reason in `whyNot`, when no window could be opened or
// the game could not start in it.
std::optional<int> RunWindowed(const PlayOptions& options, std::string& whyNot);

}  // namespace sw::app
