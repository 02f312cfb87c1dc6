/*
 * Opens an SDL window with an OpenGL context and routes its events. PumpEvents drains SDL's queue
 * through HandleEvent, which deals with quitting, focus, size and text here, offers keys to onKey
 * first, and passes the remaining events to the input source. Losing focus and being minimised are
 * tracked apart but lead to a single paused state, announced through onPause when it changes.
 */
#include "platform/window/Window.h"

#include <SDL2/SDL.h>

// SDL talks to the desktop through D-Bus on some systems, and libdbus keeps a buffer it never
// frees: the leak checker of sanitizer builds would report it at the exit of every windowed run.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
#endif

namespace sw::platform {

Window::~Window() {
    context_.reset();  // the context before its window
    if (window_) SDL_DestroyWindow(window_);
}

Result<std::unique_ptr<Window>> Window::Open(const WindowOptions& options) {
    if (Status video = gl::EnsureVideo(); !video) return Error{video.ErrorMessage()};
    // A gamepad is welcome, not required.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    // Owned from here on, so an early return below cleans up through the destructor.
    std::unique_ptr<Window> made(new Window());
    std::string errors;
    // A window per context kind tried: its pixel format follows the context asked for.
    for (const gl::GlContextOptions& candidate : gl::ContextCandidates({})) {
        gl::RequestContextAttributes(candidate);
        made->window_ =
            SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(options.width, 1), std::max(options.height, 1), flags);
        // Failing to get a window ends the whole attempt; only a failed context moves on to the
        // next candidate.
        if (!made->window_) return Error{std::string("cannot open a window: ") + SDL_GetError()};
        Result<std::unique_ptr<gl::GlContext>> context = gl::GlContext::CreateFor(made->window_, candidate);
        if (context) {
            made->context_ = std::move(context.Value());
            break;
        }
        errors += (errors.empty() ? "" : "; ") + context.ErrorMessage();
        SDL_DestroyWindow(made->window_);
        // Cleared so that the destructor doesn't destroy the same window again if this was the
        // last candidate.
        made->window_ = nullptr;
    }
    if (!made->context_) return Error{errors};
    // Frames are paced by the display where it can.
    SDL_GL_SetSwapInterval(1);
    made->UpdateSize();
    return made;
}

// The window's own size is what the renderer draws to, in pixels; the input source gets both
// sizes, as it converts mouse positions from one to the other.
void Window::UpdateSize() {
    int drawableWidth = 0;
    int drawableHeight = 0;
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GL_GetDrawableSize(window_, &drawableWidth, &drawableHeight);
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    width_ = drawableWidth;
    height_ = drawableHeight;
    input_->SetScreenSize(drawableWidth, drawableHeight, windowWidth, windowHeight);
}

// Handles everything queued, even after a request to quit, and returns false from that request on.
bool Window::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        HandleEvent(event);
    return !quit_;
}

void Window::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            RequestQuit();
            return;
        case SDL_CONTROLLERDEVICEADDED:
            // Opened once; SDL keeps it and sends its events from then on.
            SDL_GameControllerOpen(event.cdevice.which);
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const KeyPress press{KeyFromScancode(event.key.keysym.scancode), event.type == SDL_KEYDOWN,
                                 event.key.repeat != 0};
            // A key press that onKey takes is hidden from the game, but releases go through
            // regardless. Otherwise a key held when a listener starts taking keys would stay held
            // in the game.
            const bool taken = press.key != Key::None && onKey && onKey(press);
            if (!taken || !press.down) input_->HandleEvent(event);
            return;
        }
        case SDL_TEXTINPUT:
            if (onText) onText(event.text.text);
            return;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    RequestQuit();
                    return;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    SetPauseState(true, minimised_);
                    return;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    SetPauseState(false, minimised_);
                    return;
                case SDL_WINDOWEVENT_MINIMIZED:
                    SetPauseState(focusLost_, true);
                    return;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    SetPauseState(focusLost_, false);
                    return;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    if (window_) UpdateSize();
                    return;
                default:
                    return;
            }
        default:
            input_->HandleEvent(event);
            return;
    }
}

// Callers pass the flag they don't change as it stands. When a second reason to pause joins the
// first, Paused() doesn't change and nothing is announced. The input is let go before onPause
// runs, because releases made while another window has the focus don't arrive here.
void Window::SetPauseState(bool focusLost, bool minimised) {
    const bool wasPaused = Paused();
    focusLost_ = focusLost;
    minimised_ = minimised;
    if (Paused() == wasPaused) return;
    if (Paused()) input_->ReleaseAll();
    if (onPause) onPause(Paused());
}

// Closing the last window can bring both a close event and SDL_QUIT, so only the first counts.
// quit_ is set before the callback, so a request made from inside onQuit returns at once.
void Window::RequestQuit() {
    if (quit_) return;
    quit_ = true;
    if (onQuit) onQuit();
}

void Window::SetTitle(const std::string& title) {
    if (window_) SDL_SetWindowTitle(window_, title.c_str());
}

// SDL sends the text events that reach onText only while text input is on.
void Window::SetTextInput(bool on) {
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

// With the swap interval set in Open, this may wait for the display, which paces the frame loop.
void Window::SwapBuffers() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace sw::platform
