#pragma once
// The game's window: an SDL window with its OpenGL context, its input source, and the events the
// application reacts to.
//
//   if (!gl::DisplayAvailable()) { no screen to show a window on: run headless }
//   auto opened = Window::Open({.title = "sugarworks"});
//   if (!opened) { no display or no GL: opened.ErrorMessage() says which }
//   Window& window = *opened.Value();
//   world.GetInput().SetSource(window.Input());
//   window.onPause = [&](bool paused) { world.SendApplicationPause(paused); };
//   window.onQuit = [&] { running = false; };
//   while (window.PumpEvents()) { world.Step(dt); renderer.Render(world); renderer.Present();
//   window.SwapBuffers(); }
//
// Losing focus or being minimised pauses the application (onPause(true), once however many of
// those events come), regaining focus and being restored resumes it (onPause(false)); held input
// is let go on pause. Closing the window, or the system's quit, calls onQuit once.
//
// The application's own controls (a console's line) see each key before the game's input does:
// onKey returns true to take a press, which the game then never sees; a release always reaches
// the game, so a key held when the console opened is not stuck down. While SetTextInput(true),
// typed text arrives through onText (UTF-8, as the keyboard layout makes it).

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/gl/GlContext.h"
#include "platform/scene/Result.h"
#include "platform/window/SdlInput.h"

struct SDL_Window;
union SDL_Event;

namespace sw::platform {

// A key as the window saw it, before the game's input.
struct KeyPress {
    Key key = Key::None;
    bool down = true;
    bool repeat = false;  // the keyboard's auto-repeat of a held key
};

struct WindowOptions {
    std::string title = "sugarworks";
    // In the window system's units; a phone-shaped window by default.
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool hidden = false;
};

class Window {
  public:
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    [[nodiscard]] static Result<std::unique_ptr<Window>> Open(const WindowOptions& options = {});

    std::function<void(bool paused)> onPause;
    std::function<void()> onQuit;
    std::function<bool(const KeyPress& press)> onKey;
    std::function<void(std::string_view text)> onText;

    void SetTitle(const std::string& title);
    void SetTextInput(bool on);

    // Handles every pending event; false once the window was asked to close.
    bool PumpEvents();
    // One event (PumpEvents calls it; tests give it made-up events).
    void HandleEvent(const SDL_Event& event);
    void SwapBuffers();

    [[nodiscard]] const std::shared_ptr<SdlInput>& Input() const { return input_; }
    [[nodiscard]] gl::GlContext& Context() const { return *context_; }
    // The drawable area in pixels.
    [[nodiscard]] int Width() const { return width_; }
    [[nodiscard]] int Height() const { return height_; }
    [[nodiscard]] bool Paused() const { return focusLost_ || minimised_; }
    [[nodiscard]] bool QuitRequested() const { return quit_; }

  private:
    Window() = default;
    void UpdateSize();
    void SetPauseState(bool focusLost, bool minimised);
    void RequestQuit();

    SDL_Window* window_ = nullptr;
    std::unique_ptr<gl::GlContext> context_;
    std::shared_ptr<SdlInput> input_ = std::make_shared<SdlInput>();
    int width_ = 0;
    int height_ = 0;
    bool focusLost_ = false;
    bool minimised_ = false;
    bool quit_ = false;
};

}  // namespace sw::platform
