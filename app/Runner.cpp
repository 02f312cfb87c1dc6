#include "app/Runner.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>

#include "app/RegisterTypes.h"
#include "game/player/PlayerRes.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/console/DebugConsole.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/save/Clock.h"
#include "platform/save/SaveService.h"
#include "platform/scene/AssetDatabase.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/SceneManager.h"

namespace sw::app {
namespace {

namespace fs = std::filesystem;

std::atomic<int> stopSignal{0};

extern "C" void OnStopSignal(int signal) {
    stopSignal.store(signal);
}

// Installs the stop handlers for the length of a run and puts the old ones back afterwards.
class StopSignals {
  public:
    StopSignals() {
        stopSignal.store(0);
        previousInt_ = std::signal(SIGINT, OnStopSignal);
        previousTerm_ = std::signal(SIGTERM, OnStopSignal);
    }
    ~StopSignals() {
        std::signal(SIGINT, previousInt_);
        std::signal(SIGTERM, previousTerm_);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

  private:
    void (*previousInt_)(int);
    void (*previousTerm_)(int);
};

class ProgressLine {
  public:
    explicit ProgressLine(bool enabled) : enabled_(enabled), redraw_(enabled && isatty(STDERR_FILENO)) {}
    void Show(double fraction, double simSeconds, double simPerWall) {
        if (!enabled_) return;
        const int percent = static_cast<int>(fraction * 100);
        if (!redraw_ && percent / 10 == lastTenth_) return;  // plain lines: one per tenth
        lastTenth_ = percent / 10;
        std::fprintf(stderr,
                     redraw_ ? "\r%3d%%  simulated %.1f s  (%.0fx real time)   "
                             : "%3d%%  simulated %.1f s  (%.0fx real time)\n",
                     percent, simSeconds, simPerWall);
    }
    void Finish() {
        if (redraw_) std::fprintf(stderr, "\n");
    }

  private:
    bool enabled_;
    bool redraw_;
    int lastTenth_ = -1;
};

// The wall clock for the length of a run: the simulated one reads the start time plus the
// simulated seconds, so that offline production in a fast run sees the time the run simulated.
class RunClock {
  public:
    RunClock(ClockMode mode, const platform::World& world) {
        if (mode == ClockMode::Real) return;
        const platform::ClockTicks start = platform::RealClock().NowTicks();
        previous_ = platform::SetActiveClock(std::make_shared<platform::SimulatedClock>(
            start, [&world] { return world.GetTime().unscaledTime; }));
        installed_ = true;
    }
    ~RunClock() {
        if (installed_) platform::SetActiveClock(std::move(previous_));
    }
    RunClock(const RunClock&) = delete;
    RunClock& operator=(const RunClock&) = delete;

  private:
    std::shared_ptr<const platform::Clock> previous_;
    bool installed_ = false;
};

void RunConsoleLine(platform::DebugConsole& console, const std::string& line) {
    const std::string answer = console.Execute(line);
    if (!answer.empty()) std::fprintf(stderr, "console: %s", answer.c_str());
}

// The commands of the runner itself; the level's come from its Cheat.
void RegisterRunnerCommands(platform::World& world) {
    auto& console = platform::DebugConsole::Of(world);
    console.Register("pause", "sends the application pause (the game saves)",
                     [&world](std::optional<int>) { world.SendApplicationPause(true); });
    console.Register("resume", "sends the application resume (the game saves)",
                     [&world](std::optional<int>) { world.SendApplicationPause(false); });
}

// The level's wallet as it is saved ({"Coin": 5, ...}); null when no level with a wallet ran.
nlohmann::json WalletSummary() {
    const game::PlayerRes* wallet = game::PlayerRes::instance.Get();
    if (!wallet) return nullptr;
    return platform::FieldCodec<game::SaveResDict>::Write(wallet->saveResources);
}

}  // namespace

std::optional<ConsoleLine> ParseConsoleLine(const std::string& text) {
    const auto colon = text.find(':');
    if (colon == std::string::npos) return ConsoleLine{std::nullopt, text};
    const std::string frame = text.substr(0, colon);
    if (frame.empty() || frame.find_first_not_of("0123456789") != std::string::npos || frame.size() > 12) {
        return std::nullopt;
    }
    return ConsoleLine{std::stoull(frame), text.substr(colon + 1)};
}

fs::path FindAssets(const std::optional<fs::path>& given) {
    if (given) return *given;
    if (fs::exists("assets/build.json")) return "assets";
    return SW_SOURCE_ASSETS;
}

platform::Result<nlohmann::json> RunHeadless(const RunOptions& options) {
    using Clock = std::chrono::steady_clock;
    RegisterAllTypes();

    // Before anything touches the save file, so that a stop at any moment still ends the run cleanly.
    const StopSignals signals;
    platform::World world;
    const RunClock clock(options.clock, world);
    auto& assets = world.AddService(std::make_unique<platform::AssetDatabase>(world, options.assets));
    auto& scenes = world.AddService(std::make_unique<platform::SceneManager>(world, assets));
    auto& saves = world.AddService(std::make_unique<platform::SaveService>(
        options.saveFile.empty() ? platform::DefaultSaveFile() : options.saveFile));
    if (!saves.GetStore().IsOpen()) {
        return platform::Error{"cannot open the save file " + saves.GetStore().File().string()};
    }
    platform::AnalyticsService::Of(world).SetFile(saves.GetStore().File().parent_path() /
                                                  platform::AnalyticsService::FILE_NAME);
    if (!options.consoleOn && !options.console.empty()) {
        return platform::Error{"the debug console is off, so its lines cannot run"};
    }
    // Before the launch scene loads, so that the level's cheats find the console when they wake.
    if (options.consoleOn) RegisterRunnerCommands(world);
    std::vector<ConsoleLine> pending = options.console;

    const std::uint64_t frames =
        options.frames    ? *options.frames
        : options.seconds ? static_cast<std::uint64_t>(std::ceil(*options.seconds / options.dt - 1e-9))
                          : 60;

    const auto wallStart = Clock::now();
    if (platform::Status loaded = scenes.LoadNow(0); !loaded) return platform::Error{loaded.ErrorMessage()};

    ProgressLine progress(options.progress);
    std::uint64_t frame = 0;
    const float dt = static_cast<float>(options.dt);
    for (; frame < frames && stopSignal.load() == 0; ++frame) {
        const bool levelRunning = scenes.ActiveSceneIndex() > 0 || scenes.SceneCount() == 1;
        std::erase_if(pending, [&](const ConsoleLine& c) {
            const bool due = c.frame ? *c.frame <= frame + 1 : levelRunning;
            if (due) RunConsoleLine(platform::DebugConsole::Of(world), c.line);
            return due;
        });
        world.Step(dt);
        if (std::optional<std::string> error = scenes.TakeLoadError()) return platform::Error{*error};
        if (options.progress && frame % 60 == 0) {
            const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
            progress.Show(static_cast<double>(frame + 1) / static_cast<double>(frames),
                          world.GetTime().unscaledTime, wall > 0 ? world.GetTime().unscaledTime / wall : 0);
        }
    }
    progress.Finish();
    world.SendApplicationQuit();
    const double wallSeconds = std::chrono::duration<double>(Clock::now() - wallStart).count();

    const double simSeconds = world.GetTime().unscaledTime;
    nlohmann::json summary = {
        {"frames", frame},
        {"simSeconds", simSeconds},
        {"wallSeconds", wallSeconds},
        {"simPerWall", wallSeconds > 0 ? simSeconds / wallSeconds : 0.0},
        {"scene", {{"index", scenes.ActiveSceneIndex()}, {"name", scenes.ActiveSceneName()}}},
        {"stoppedBySignal", stopSignal.load() != 0},
        {"saveRecovered", saves.GetStore().Recovery().Happened()},
        {"wallet", WalletSummary()},
    };
    if (saves.GetStore().Recovery().Happened())
        summary["saveRecovery"] = saves.GetStore().Recovery().ToJson();
    return summary;
}

}  // namespace sw::app
