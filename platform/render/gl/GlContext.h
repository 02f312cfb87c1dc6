#pragma once
// An OpenGL 3.3 core (or OpenGL ES 3.0) context, made through SDL2 and used through libepoxy.
//
// SDL's video subsystem is started once a process and kept: where no display is available (no
// DISPLAY or WAYLAND_DISPLAY, one that cannot be reached, or SDL_VIDEODRIVER=offscreen) it runs
// SDL's offscreen driver, which makes its contexts with EGL on Mesa's software rasteriser. The GL library
// stays loaded for the life of the process, as drivers do not expect to be unloaded and reloaded.
//
// A context either belongs to a window (platform/window) or to a hidden window of its own, made
// for rendering into framebuffers only. Creation never crashes: a machine without GL gets an
// error saying why.

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Result.h"

struct SDL_Window;

namespace sw::platform::gl {

enum class GlApi : std::uint8_t { Desktop, Es };

struct GlContextOptions {
    GlApi api = GlApi::Desktop;
    int major = 3;
    int minor = 3;
    // When the desktop context cannot be had, try OpenGL ES 3.0 (drivers that offer only ES).
    bool esFallback = true;
};

// The contexts to try for `options`, in order: the one asked for, then ES 3.0 if it may fall back.
[[nodiscard]] std::vector<GlContextOptions> ContextCandidates(const GlContextOptions& options);
// Sets SDL's context attributes for `options`; SDL wants them before the window is made.
void RequestContextAttributes(const GlContextOptions& options);

// Starts SDL's video subsystem once (later calls report the first outcome).
[[nodiscard]] Status EnsureVideo();
// Whether windows can be seen: SDL's video runs on a real display, not the offscreen driver.
[[nodiscard]] bool DisplayAvailable();
// The name of the video driver SDL runs ("x11", "wayland", "offscreen"); empty before EnsureVideo.
[[nodiscard]] std::string VideoDriverName();

class GlContext {
  public:
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    // A context on a hidden 1 x 1 window of its own: everything it draws goes to framebuffers. Each
    // candidate gets a window of its own, since a window's pixel format follows its context's.
    [[nodiscard]] static Result<std::unique_ptr<GlContext>> CreateHidden(
        const GlContextOptions& options = {});
    // A context for a window made with SDL_WINDOW_OPENGL after RequestContextAttributes(options);
    // the window stays the caller's. No fallback: the caller makes a window per candidate.
    [[nodiscard]] static Result<std::unique_ptr<GlContext>> CreateFor(SDL_Window* window,
                                                                      const GlContextOptions& options = {});

    // Makes this context current on the calling thread (the main thread).
    void MakeCurrent() const;
    [[nodiscard]] GlApi Api() const { return api_; }
    // "OpenGL 4.5 (Core Profile) Mesa ... / llvmpipe ...": for logs and bench labels.
    [[nodiscard]] const std::string& Description() const { return description_; }
    [[nodiscard]] SDL_Window* Window() const { return window_; }

  private:
    GlContext() = default;
    static Result<std::unique_ptr<GlContext>> Create(SDL_Window* window, bool ownsWindow,
                                                     const GlContextOptions& options);

    SDL_Window* window_ = nullptr;
    bool ownsWindow_ = false;
    void* context_ = nullptr;  // SDL_GLContext
    GlApi api_ = GlApi::Desktop;
    std::string description_;
};

}  // namespace sw::platform::gl
