/*
 * Runs the game in a desktop window, from the check for a usable display to the exit status.
 * RunWindowed opens the game, then calls Frame with the measured time until the window is asked to
 * close. Within a frame, window events come first, because they can pause the game or open the
 * console, and both decide what the rest of the frame does. The world is then stepped and drawn.
 * Window, renderer and host are built in that order, and the scene, save and overlay pointers are
 * borrowed, so they are usable only after Start has filled them.
 */
#include "app/WindowedPlay.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>

#include "app/AppOverlay.h"
#include "app/FeedbackBackends.h"
#include "app/GameHost.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/OpenAlAudioBackend.h"
#include "platform/console/DebugConsole.h"
#include "platform/core/Log.h"
#include "platform/haptics/HapticsService.h"
#include "platform/haptics/RumbleHapticsBackend.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/SceneRenderer.h"
#include "platform/save/SaveStore.h"
#include "platform/save/SaveNotice.h"
#include "platform/scene/SceneManager.h"
#include "platform/window/Window.h"

namespace sw::app {
namespace {

// Only the fallback pacing in RunWindowed uses this; the world is stepped by measured time, not by
// this constant.
constexpr float FRAME_SECONDS = 1.0f / 60.0f;

// A variable that is set but empty counts as unset, hence the test of the first character.
bool DisplayNamed() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

std::optional<std::string> NoDisplayReason() {
    // Asked before SDL starts, so that a machine without a display never tries to reach one.
    if (!DisplayNamed()) return "neither DISPLAY nor WAYLAND_DISPLAY is set";
    if (platform::Status video = platform::gl::EnsureVideo(); !video) return video.ErrorMessage();
    if (!platform::gl::DisplayAvailable())
        return "the display cannot be reached (SDL runs its " + platform::gl::VideoDriverName() + " driver)";
    return std::nullopt;
}

// The constructor is private, so make_unique cannot reach it. When Start fails, the half-built
// game is destroyed on return, and its destructor has to cope with whatever was not yet created.
platform::Result<std::unique_ptr<WindowedGame>> WindowedGame::Open(const PlayOptions& options) {
    std::unique_ptr<WindowedGame> game(new WindowedGame());
    if (platform::Status started = game->Start(options); !started)
        return platform::Error{started.ErrorMessage()};
    return game;
}

platform::Status WindowedGame::Start(const PlayOptions& options) {
    auto opened = platform::Window::Open({.title = "sugarworks",
                                          .width = options.size.width,
                                          .height = options.size.height,
                                          .resizable = true,
                                          .hidden = options.hidden});
    if (!opened) return platform::Error{"cannot open a window: " + opened.ErrorMessage()};
    window_ = std::move(opened.Value());
    auto made =
        platform::gl::SceneRenderer::CreateFor(window_->Context(), window_->Width(), window_->Height());
    if (!made) return platform::Error{"cannot draw in the window: " + made.ErrorMessage()};
    renderer_ = std::move(made.Value());

    // The host reads input through this gate rather than from the window directly, which lets
    // Frame tell it when the player is typing in the console.
    gate_ = std::make_shared<ConsoleGate>(window_->Input());
    auto started = GameHost::Start({.assets = options.assets,
                                    .saveFile = options.saveFile,
                                    .input = gate_,
                                    .seed = std::random_device{}(),
                                    .console = options.consoleOn,
                                    .analyticsFile = true,
                                    .lockSave = true,
                                    .tellStartNotices = true});
    if (!started) return platform::Error{started.ErrorMessage()};
    host_ = std::move(started.Value());
    scenes_ = &host_->Scenes();
    saves_ = &host_->Saves();
    platform::DebugConsole* console = host_->Console();
    // Kept for later: the lines wait in Frame until a level is running.
    pending_ = options.console;
    soundDevice_ = options.soundDevice;
    overlay_ = &AppOverlay::Create(GetWorld(), AppSettings::Load(*saves_), console);
    // A refused save is only logged; the new settings still take effect for this session.
    overlay_->onSettingsChanged = [this](const AppSettings& settings) {
        if (!settings.Save(*saves_)) platform::LogWarning("settings: the save store refused them");
        ApplySettings();
    };
    // Applies the settings just loaded. It reads them from overlay_, so it cannot move above the
    // overlay's creation.
    ApplySettings();

    // The window's handlers reach the world and the overlay, so they are installed once both
    // exist.
    window_->onPause = [this](bool paused) { GetWorld().SendApplicationPause(paused); };
    window_->onKey = [this](const platform::KeyPress& press) { return OnConsoleKey(press); };
    window_->onText = [this](std::string_view text) {
        if (overlay_->ConsoleOpen()) overlay_->Type(text);
    };

    if (platform::Status loaded = scenes_->LoadNow(0); !loaded) return platform::Error{loaded.ErrorMessage()};
    UpdateTitle();
    return platform::OkStatus();
}

WindowedGame::~WindowedGame() {
    Quit();
}

void WindowedGame::ApplySettings() {
    const AppSettings& settings = overlay_->Settings();
    const bool device = settings.sound && soundDevice_;
    // Every sound starts through the cue, whatever output is behind it.
    platform::AudioService::Of(GetWorld()).UseDevice([this, device](std::string& whyNot) {
        // Stays null both when no device is wanted and when opening one fails. Either way the null
        // backend steps in, but only the failure is logged.
        std::unique_ptr<platform::AudioBackend> output;
        if (device) output = platform::OpenAlAudioBackend::Open(whyNot);
        if (!output) {
            if (device) platform::LogInfo("audio: {}; playing silently", whyNot);
            output = std::make_unique<platform::NullAudioBackend>();
        }
        return std::make_unique<CueAudioBackend>(std::move(output), [this] { overlay_->Cue(); });
    });
    auto& haptics = platform::HapticsService::Of(GetWorld());
    if (settings.haptics)
        haptics.UseBackend(std::make_unique<platform::RumbleHapticsBackend>());
    else
        haptics.UseBackend(std::make_unique<platform::NullHapticsBackend>());
}

platform::World& WindowedGame::GetWorld() {
    return host_->GetWorld();
}

bool WindowedGame::Paused() const {
    return window_->Paused();
}

bool WindowedGame::Frame(float dt) {
    if (!window_->PumpEvents()) return false;
    // Set after the events, since one of them may have just opened or closed the console.
    gate_->SetTyping(overlay_->ConsoleOpen());
    // Returning true keeps the loop alive: events are still handled on each call, while stepping,
    // drawing and pending console lines wait.
    if (window_->Paused()) return true;

    // Scene 0 counts as a level only when it is the sole scene. With four scenes, index 0 is still
    // too early and index 1 is enough.
    const bool levelRunning = scenes_->ActiveSceneIndex() > 0 || scenes_->SceneCount() == 1;
    if (levelRunning && !pending_.empty()) {
        // The player is at the window: a line that cannot run is told, and the game goes on.
        for (const ConsoleLine& line : pending_) {
            if (std::optional<std::string> failed =
                    RunConsoleLine(platform::DebugConsole::Of(GetWorld()), line))
                std::fprintf(stderr, "sugarworks: %s\n", failed->c_str());
        }
        // Cleared whether or not the lines succeeded, so each is tried once.
        pending_.clear();
    }
    GetWorld().Step(dt);
    ++steps_;
    if (std::optional<std::string> error = scenes_->TakeLoadError())
        std::fprintf(stderr, "sugarworks: %s\n", error->c_str());
    UpdateTitle();

    if (renderer_->Width() != window_->Width() || renderer_->Height() != window_->Height()) {
        if (platform::Status resized = renderer_->Resize(window_->Width(), window_->Height()); !resized)
            platform::LogWarning("window: {}", resized.ErrorMessage());
    }
    renderer_->Render(GetWorld());
    renderer_->Present();
    window_->SwapBuffers();
    return true;
}

platform::Status WindowedGame::WriteScreenshot(const std::filesystem::path& file) const {
    return renderer_->WritePng(file);
}

// There is no host yet when Start failed early. RunWindowed calls this and the destructor calls it
// again, so the host sees the request twice.
void WindowedGame::Quit() {
    if (host_) host_->Quit();
}

void WindowedGame::UpdateTitle() {
    const int index = scenes_->ActiveSceneIndex();
    // Level i is build index i + 1; the players count levels from 1.
    std::string title = index > 0 ? "sugarworks - level " + std::to_string(index) : "sugarworks";
    // The save's notices stay in sight: a failing save for as long as it fails, the start's ones
    // for the whole game.
    const std::optional<std::string> saving = platform::SavingNotice(*saves_);
    if (saving) title += " - " + *saving;
    for (const std::string& notice : host_->StartNotices())
        title += " - " + notice;
    // This runs every stepped frame, so the window is touched only when the text differs.
    if (title == title_) return;
    title_ = title;
    window_->SetTitle(title_);
}

// The console's keys: the toggle, and while it is open every press (typing "wasd" must not walk
// the character); the window keeps what this takes from the game's input.
bool WindowedGame::OnConsoleKey(const platform::KeyPress& press) {
    using platform::Key;
    // Releases are never taken, so a key held while the console opens can still be let go in the
    // game.
    if (!press.down || !overlay_->ConsoleAvailable()) return false;
    if (press.key == Key::Backquote) {
        // Holding the key would otherwise flip the console open and shut.
        if (press.repeat) return true;
        overlay_->ToggleConsole();
        window_->SetTextInput(overlay_->ConsoleOpen());
        return true;
    }
    if (!overlay_->ConsoleOpen()) return false;
    switch (press.key) {
        case Key::Return:
            if (!press.repeat) overlay_->Submit();
            break;
        case Key::Backspace:
            overlay_->Backspace();
            break;
        case Key::Escape:
            // Taken, so that closing the console does not also reach the level's reset key.
            overlay_->CloseConsole();
            window_->SetTextInput(false);
            break;
        // Taken without action here; typed characters arrive through onText instead.
        default:
            break;
    }
    return true;
}

std::optional<int> RunWindowed(const PlayOptions& options, std::string& whyNot) {
    auto opened = WindowedGame::Open(options);
    if (!opened) {
        whyNot = opened.ErrorMessage();
        return std::nullopt;
    }
    WindowedGame& game = *opened.Value();
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (;;) {
        const auto now = Clock::now();
        const float elapsed = std::chrono::duration<float>(now - last).count();
        // Moves on during paused frames too, so the first step after a pause does not cover the
        // whole pause.
        last = now;
        if (!game.Frame(elapsed)) break;
        // Vsync paces the frames where the display has it; elsewhere (or while paused) wait for
        // the rest of the frame rather than spin.
        const float spent = std::chrono::duration<float>(Clock::now() - now).count();
        // Paused, events are polled about 20 times a second. Otherwise a frame that took 4 ms
        // sleeps about 12.7 ms; one that vsync held for 16.7 ms leaves nothing to wait.
        const float wait = game.Paused() ? 0.05f : FRAME_SECONDS - spent;
        if (wait > 0.001f) std::this_thread::sleep_for(std::chrono::duration<float>(wait));
    }
    int status = 0;
    // Written while the renderer still exists; a failure changes the exit status, but the game
    // still quits normally.
    if (options.screenshot) {
        if (platform::Status written = game.WriteScreenshot(*options.screenshot); !written) {
            std::fprintf(stderr, "sugarworks: %s\n", written.ErrorMessage().c_str());
            status = 1;
        }
    }
    game.Quit();
    return status;
}

}  // namespace sw::app
