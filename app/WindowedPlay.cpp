#include "app/WindowedPlay.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>

#include "app/AppOverlay.h"
#include "app/FeedbackBackends.h"
#include "app/RegisterTypes.h"
#include "lib/util/GameUtil.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/OpenAlAudioBackend.h"
#include "platform/console/DebugConsole.h"
#include "platform/core/Log.h"
#include "platform/haptics/HapticsService.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/SceneRenderer.h"
#include "platform/save/SaveNotice.h"
#include "platform/save/SaveService.h"
#include "platform/scene/AssetDatabase.h"
#include "platform/scene/SceneManager.h"
#include "platform/window/Window.h"

namespace sw::app {
namespace {

constexpr float FRAME_SECONDS = 1.0f / 60.0f;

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

platform::Result<std::unique_ptr<WindowedGame>> WindowedGame::Open(const PlayOptions& options) {
    std::unique_ptr<WindowedGame> game(new WindowedGame());
    if (platform::Status started = game->Start(options); !started)
        return platform::Error{started.ErrorMessage()};
    return game;
}

platform::Status WindowedGame::Start(const PlayOptions& options) {
    RegisterAllTypes();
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

    lib::GameUtil::SetRandomSeed(std::random_device{}());
    gate_ = std::make_shared<ConsoleGate>(window_->Input());
    world_.GetInput().SetSource(gate_);
    auto& assets = world_.AddService(std::make_unique<platform::AssetDatabase>(world_, options.assets));
    scenes_ = &world_.AddService(std::make_unique<platform::SceneManager>(world_, assets));
    saves_ = &world_.AddService(std::make_unique<platform::SaveService>(
        options.saveFile.empty() ? platform::DefaultSaveFile() : options.saveFile,
        platform::SaveService::GameOptions()));
    if (!saves_->GetStore().IsOpen()) return platform::Error{saves_->GetStore().OpenProblem()};
    startNotices_ = platform::StartNotices(saves_->GetStore());
    for (const std::string& notice : startNotices_)
        std::fprintf(stderr, "sugarworks: %s\n", notice.c_str());
    platform::AnalyticsService::Of(world_).SetFile(saves_->GetStore().File().parent_path() /
                                                   platform::AnalyticsService::FILE_NAME);

    // Made before the launch scene, so that the level's cheats find the console when they wake.
    platform::DebugConsole* console = options.consoleOn ? &platform::DebugConsole::Of(world_) : nullptr;
    if (console) {
        console->Register("pause", "sends the application pause (the game saves)",
                          [this](std::optional<int>) { world_.SendApplicationPause(true); });
        console->Register("resume", "sends the application resume (the game saves)",
                          [this](std::optional<int>) { world_.SendApplicationPause(false); });
    }
    pending_ = options.console;
    soundDevice_ = options.soundDevice;
    overlay_ = &AppOverlay::Create(world_, AppSettings::Load(saves_->GetStore()), console);
    overlay_->onSettingsChanged = [this](const AppSettings& settings) {
        if (!settings.Save(saves_->GetStore())) platform::LogWarning("settings: the save store refused them");
        ApplySettings();
    };
    ApplySettings();

    window_->onPause = [this](bool paused) { world_.SendApplicationPause(paused); };
    SDL_AddEventWatch(&WindowedGame::EventWatch, this);
    watching_ = true;

    if (platform::Status loaded = scenes_->LoadNow(0); !loaded) return platform::Error{loaded.ErrorMessage()};
    UpdateTitle();
    return platform::OkStatus();
}

WindowedGame::~WindowedGame() {
    if (watching_) SDL_DelEventWatch(&WindowedGame::EventWatch, this);
    Quit();
}

void WindowedGame::ApplySettings() {
    const AppSettings& settings = overlay_->Settings();
    const bool device = settings.sound && soundDevice_;
    // Every sound starts through the cue, whatever output is behind it.
    platform::AudioService::Of(world_).UseDevice([this, device](std::string& whyNot) {
        std::unique_ptr<platform::AudioBackend> output;
        if (device) output = platform::OpenAlAudioBackend::Open(whyNot);
        if (!output) {
            if (device) platform::LogInfo("audio: {}; playing silently", whyNot);
            output = std::make_unique<platform::NullAudioBackend>();
        }
        return std::make_unique<CueAudioBackend>(std::move(output), [this] { overlay_->Cue(); });
    });
    auto& haptics = platform::HapticsService::Of(world_);
    if (settings.haptics)
        haptics.UseBackend(std::make_unique<RumbleHapticsBackend>());
    else
        haptics.UseBackend(std::make_unique<platform::NullHapticsBackend>());
}

bool WindowedGame::Paused() const {
    return window_->Paused();
}

bool WindowedGame::Frame(float dt) {
    if (!window_->PumpEvents()) return false;
    gate_->SetTyping(overlay_->ConsoleOpen());
    if (window_->Paused()) return true;

    const bool levelRunning = scenes_->ActiveSceneIndex() > 0 || scenes_->SceneCount() == 1;
    if (levelRunning && !pending_.empty()) {
        for (const ConsoleLine& line : pending_) {
            const std::string answer = platform::DebugConsole::Of(world_).Execute(line.line);
            if (!answer.empty()) std::fprintf(stderr, "console: %s", answer.c_str());
        }
        pending_.clear();
    }
    world_.Step(dt);
    ++steps_;
    if (std::optional<std::string> error = scenes_->TakeLoadError())
        std::fprintf(stderr, "sugarworks: %s\n", error->c_str());
    UpdateTitle();

    if (renderer_->Width() != window_->Width() || renderer_->Height() != window_->Height()) {
        if (platform::Status resized = renderer_->Resize(window_->Width(), window_->Height()); !resized)
            platform::LogWarning("window: {}", resized.ErrorMessage());
    }
    renderer_->Render(world_);
    renderer_->Present();
    window_->SwapBuffers();
    return true;
}

void WindowedGame::Quit() {
    if (quitSent_) return;
    quitSent_ = true;
    world_.SendApplicationQuit();
}

void WindowedGame::UpdateTitle() {
    const int index = scenes_->ActiveSceneIndex();
    // Level i is build index i + 1; the players count levels from 1.
    std::string title = index > 0 ? "sugarworks - level " + std::to_string(index) : "sugarworks";
    // The save's notices stay in sight: a failing save for as long as it fails, the start's ones
    // for the whole game.
    const std::optional<std::string> saving = platform::SavingNotice(saves_->GetStore());
    if (saving) title += " - " + *saving;
    for (const std::string& notice : startNotices_)
        title += " - " + notice;
    if (title == title_) return;
    title_ = title;
    SDL_SetWindowTitle(window_->Context().Window(), title_.c_str());
}

int WindowedGame::EventWatch(void* self, SDL_Event* event) {
    static_cast<WindowedGame*>(self)->OnSdlEvent(event);
    return 0;
}

// The console's keys and text, seen as SDL queues them; the window's input gets them too, and the
// gate keeps them from the game while the console is open.
void WindowedGame::OnSdlEvent(const void* raw) {
    const SDL_Event& event = *static_cast<const SDL_Event*>(raw);
    if (!overlay_->ConsoleAvailable()) return;
    if (event.type == SDL_KEYDOWN && event.key.repeat == 0 &&
        event.key.keysym.scancode == SDL_SCANCODE_GRAVE) {
        overlay_->ToggleConsole();
        if (overlay_->ConsoleOpen())
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
        return;
    }
    if (!overlay_->ConsoleOpen()) return;
    if (event.type == SDL_TEXTINPUT) {
        overlay_->Type(event.text.text);
    } else if (event.type == SDL_KEYDOWN) {
        switch (event.key.keysym.scancode) {
            case SDL_SCANCODE_RETURN:
            case SDL_SCANCODE_KP_ENTER:
                overlay_->Submit();
                break;
            case SDL_SCANCODE_BACKSPACE:
                overlay_->Backspace();
                break;
            case SDL_SCANCODE_ESCAPE:
                overlay_->CloseConsole();
                SDL_StopTextInput();
                break;
            default:
                break;
        }
    }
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
        last = now;
        if (!game.Frame(elapsed)) break;
        // Vsync paces the frames where the display has it; elsewhere (or while paused) wait for
        // the rest of the frame rather than spin.
        const float spent = std::chrono::duration<float>(Clock::now() - now).count();
        const float wait = game.Paused() ? 0.05f : FRAME_SECONDS - spent;
        if (wait > 0.001f) std::this_thread::sleep_for(std::chrono::duration<float>(wait));
    }
    game.Quit();
    return 0;
}

}  // namespace sw::app
