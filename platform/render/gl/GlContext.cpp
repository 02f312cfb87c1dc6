/*
 * Gets SDL's video running, then turns a window into a current GL context or an error that says
 * why it could not. CreateHidden walks the list from ContextCandidates and makes a window for each
 * entry, while CreateFor takes the caller's window; both end in Create, which makes the context,
 * checks its version and records a description. Attributes live in SDL's global state, so they are
 * set before a window is made and again before its context. The object destroys its window only
 * when it owns it.
 */
#include "platform/render/gl/GlContext.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <optional>

namespace sw::platform::gl {
namespace {

bool DisplayNamed() {
    // A variable that is set but empty counts as no display, hence the second test on each
    // pointer.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

std::string SdlError(std::string_view what) {
    return std::string(what) + ": " + SDL_GetError();
}

}  // namespace

Status EnsureVideo() {
    static std::optional<Status> outcome;
    // The first outcome, good or bad, is kept for the process, so a failed start is not tried
    // again and later changes to the environment have no effect.
    if (outcome) return *outcome;
    // A chosen driver (SDL_VIDEODRIVER) wins; without a display the offscreen one is the only
    // one that can work, and asking for it avoids a confusing "no available video device".
    if (!std::getenv("SDL_VIDEODRIVER") && !DisplayNamed()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Touches are read as touches; SDL's copies of them as mouse events would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    bool started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (!started && !std::getenv("SDL_VIDEODRIVER")) {
        // A display that is named but cannot be reached (a stale DISPLAY): draw offscreen instead.
        const std::string first = SDL_GetError();
        // The second start overwrites SDL's error text, which is why the first message was copied
        // into a string. An explicitly chosen driver never gets here: its failure is reported as
        // it is.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
        if (!started) SDL_SetError("%s; offscreen: %s", first.c_str(), SDL_GetError());
    }
    if (!started) {
        outcome = Error{SdlError("cannot start SDL's video")};
    } else if (SDL_GL_LoadLibrary(nullptr) != 0) {
        // Loaded once and never unloaded (see the header).
        outcome = Error{SdlError("cannot load the OpenGL library")};
    } else {
        outcome = OkStatus();
    }
    return *outcome;
}

bool DisplayAvailable() {
    // EnsureVideo has to run first, because the driver has no name until video has started.
    return EnsureVideo().Ok() && VideoDriverName() != "offscreen";
}

std::string VideoDriverName() {
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? name : "";
}

std::vector<GlContextOptions> ContextCandidates(const GlContextOptions& options) {
    std::vector<GlContextOptions> candidates{options};
    // The defaults give two entries, desktop 3.3 and then ES 3.0. A request for ES gives just
    // itself, and the fallback entry has its own esFallback off.
    if (options.api == GlApi::Desktop && options.esFallback) candidates.push_back({GlApi::Es, 3, 0, false});
    return candidates;
}

void RequestContextAttributes(const GlContextOptions& options) {
    // Clears what an earlier candidate or another window left in SDL's global attributes, so that
    // only the values below apply.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        options.api == GlApi::Es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, options.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, options.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

GlContext::~GlContext() {
    // The context goes before the window it was made for.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (ownsWindow_ && window_) SDL_DestroyWindow(window_);
}

Result<std::unique_ptr<GlContext>> GlContext::CreateHidden(const GlContextOptions& options) {
    if (Status video = EnsureVideo(); !video) return Error{video.ErrorMessage()};
    std::string errors;
    for (const GlContextOptions& candidate : ContextCandidates(options)) {
        RequestContextAttributes(candidate);
        SDL_Window* window =
            SDL_CreateWindow("sugarworks offscreen", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window) return Error{SdlError("cannot make a hidden window for OpenGL")};
        // Create takes over the window even when it fails: its half-made object destroys it on
        // return, so the next candidate starts with a fresh one.
        Result<std::unique_ptr<GlContext>> made = Create(window, true, candidate);
        if (made) return made;
        errors += (errors.empty() ? "" : "; ") + made.ErrorMessage();
    }
    return Error{errors};
}

Result<std::unique_ptr<GlContext>> GlContext::CreateFor(SDL_Window* window, const GlContextOptions& options) {
    return Create(window, false, options);
}

Result<std::unique_ptr<GlContext>> GlContext::Create(SDL_Window* window, bool ownsWindow,
                                                     const GlContextOptions& options) {
    std::unique_ptr<GlContext> made(new GlContext());
    made->window_ = window;
    made->ownsWindow_ = ownsWindow;
    made->api_ = options.api;

    // SDL reads the version and profile when the context is made, and other code may have changed
    // them since the window was created.
    RequestContextAttributes(options);
    made->context_ = SDL_GL_CreateContext(window);
    if (!made->context_) {
        // The message is built while `made` is still alive, so SDL's error is read before the
        // destructor makes further SDL calls.
        return Error{SdlError("cannot make an OpenGL " + std::string(options.api == GlApi::Es ? "ES " : "") +
                              std::to_string(options.major) + "." + std::to_string(options.minor) +
                              " context")};
    }
    // The version and string queries below answer for the current context, so this must come
    // first.
    made->MakeCurrent();
    // The driver may hand out a context older than asked for; the shaders need 3.3 (ES 3.0).
    const int version = epoxy_gl_version();
    // The same encoding as epoxy's: 3.3 becomes 33. A 2.1 context reports 21 and is refused, while
    // a 4.5 one reports 45 and passes.
    const int wanted = options.major * 10 + options.minor;
    if (version < wanted) {
        return Error{"the OpenGL context is version " + std::to_string(version / 10) + "." +
                     std::to_string(version % 10) + ", older than the " + std::to_string(options.major) +
                     "." + std::to_string(options.minor) + " asked for"};
    }
    const auto* glVersion = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* glRenderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString may return null, and building a std::string from null is undefined, hence the
    // question marks.
    made->description_ =
        std::string("OpenGL ") + (glVersion ? glVersion : "?") + " / " + (glRenderer ? glRenderer : "?");
    return made;
}

void GlContext::MakeCurrent() const {
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

}  // namespace sw::platform::gl
