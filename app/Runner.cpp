#include "app/Runner.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <random>

#include "app/autopilot/Autopilot.h"
#include "app/GameHost.h"
#include "app/ProgressLine.h"
#include "app/RunReport.h"
#include "app/RunTrace.h"
#include "game/player/PlayerRes.h"
#include "platform/console/DebugConsole.h"
#include "platform/core/World.h"
#include "platform/save/Clock.h"
#include "platform/save/SaveNotice.h"
#include "platform/save/SaveStore.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/SceneManager.h"

namespace sw::app {
namespace {

namespace fs = std::filesystem;

// Sides of a screen worth laying a game out on; beyond them a size is a typing mistake.
constexpr int MIN_SCREEN_SIDE = 16;
constexpr int MAX_SCREEN_SIDE = 8192;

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

void RunConsoleLine(platform::DebugConsole& console, const std::string& line) {
    const std::string answer = console.Execute(line);
    if (!answer.empty()) std::fprintf(stderr, "console: %s", answer.c_str());
}

// "Coin 12  RawSugar 3" for the progress line.
std::string WalletText() {
    const game::PlayerRes* wallet = game::PlayerRes::instance.Get();
    if (!wallet) return {};
    std::string text;
    for (const auto& [kind, count] : wallet->saveResources) {
        if (!text.empty()) text += "  ";
        text += std::string(platform::EnumName(kind)) + " " + std::to_string(count);
    }
    return text;
}

// The save's start-up notices (a restored backup, a read-only file) for the player on the
// terminal; the same sentences the window shows.
nlohmann::json PrintSaveNotices(const platform::SaveStore& store) {
    nlohmann::json notices = nlohmann::json::array();
    for (const std::string& notice : platform::StartNotices(store)) {
        std::fprintf(stderr, "sugarworks: %s\n", notice.c_str());
        notices.push_back(notice);
    }
    return notices;
}

// Whether the quit's save reached the file: {"saved": true}, or false with what stopped it.
nlohmann::json FinalSaveJson(const platform::SaveStore& store, std::size_t failedBeforeQuit) {
    if (store.FailedWrites() == failedBeforeQuit) return {{"saved", true}};
    return {{"saved", false}, {"problem", store.WriteProblem()}};
}

std::optional<int> LevelIndexOf(const platform::SceneManager& scenes) {
    const int index = scenes.ActiveSceneIndex();
    return index > 0 ? std::optional<int>(index - 1) : std::nullopt;
}

// What the progress line shows of the running game, but the fraction done.
ProgressInfo ProgressOf(const GameHost& host, const Autopilot* autopilot, double wallSeconds) {
    const platform::SceneManager& scenes = host.Scenes();
    const double sim = host.GetWorld().GetTime().unscaledTime;
    ProgressInfo info;
    info.level = LevelIndexOf(scenes);
    info.levels = std::max(0, scenes.SceneCount() - 1);
    if (autopilot) info.tutorialStep = autopilot->View().TutorialStep();
    info.wallet = WalletText();
    info.simSeconds = sim;
    info.simPerWall = wallSeconds > 0 ? sim / wallSeconds : 0;
    return info;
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

std::optional<RunUntil> ParseUntil(const std::string& text) {
    if (text == "level-complete") return RunUntil{1, false};
    constexpr std::string_view PREFIX = "levels:";
    if (text.rfind(PREFIX, 0) != 0) return std::nullopt;
    const std::string count = text.substr(PREFIX.size());
    if (count.empty() || count.size() > 6 || count.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int levels = std::stoi(count);
    if (levels < 1) return std::nullopt;
    return RunUntil{levels, false};
}

std::optional<ScreenSize> ParseScreenSize(const std::string& text) {
    const auto x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    const auto side = [](const std::string& digits) -> std::optional<int> {
        if (digits.empty() || digits.size() > 5 ||
            digits.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        const int value = std::stoi(digits);
        if (value < MIN_SCREEN_SIDE || value > MAX_SCREEN_SIDE) return std::nullopt;
        return value;
    };
    const std::optional<int> width = side(text.substr(0, x));
    const std::optional<int> height = side(text.substr(x + 1));
    if (!width || !height) return std::nullopt;
    return ScreenSize{*width, *height};
}

std::optional<std::string> ScreenshotFailed(const nlohmann::json& summary) {
    if (!summary.contains("screenshot")) return std::nullopt;
    const nlohmann::json& shot = summary["screenshot"];
    if (shot.value("written", false)) return std::nullopt;
    return shot.value("error", std::string("the screenshot was not written"));
}

std::optional<std::string> FinalSaveFailed(const nlohmann::json& summary) {
    if (!summary.contains("finalSave") || summary["finalSave"].value("saved", true)) return std::nullopt;
    return "the last save did not reach the file (" + summary["finalSave"].value("problem", std::string()) +
           "): this run's progress since the last good save is lost";
}

std::optional<std::string> UntilMissed(const nlohmann::json& summary) {
    if (!summary.contains("until") || summary["until"].is_null()) return std::nullopt;
    const nlohmann::json& until = summary["until"];
    if (until.value("reached", false) || summary.value("stoppedBySignal", false)) return std::nullopt;
    return "the run ended after " + std::to_string(summary.value("simSeconds", 0.0)) +
           " simulated seconds with " + std::to_string(until.value("completed", 0)) + " of " +
           std::to_string(until.value("levels", 0)) + " levels completed";
}

fs::path FindAssets(const std::optional<fs::path>& given) {
    if (given) return *given;
    if (fs::exists("assets/build.json")) return "assets";
    return SW_SOURCE_ASSETS;
}

platform::Result<nlohmann::json> RunHeadless(const RunOptions& options) {
    using Clock = std::chrono::steady_clock;
    if (!options.consoleOn && !options.console.empty()) {
        return platform::Error{"the debug console is off, so its lines cannot run"};
    }
    // Before anything touches the save file, so that a stop at any moment still ends the run cleanly.
    const StopSignals signals;
    const std::uint32_t seed = options.seed.value_or(std::random_device{}());
    std::optional<std::int64_t> clockStart;
    if (options.clock == ClockMode::Simulated) {
        // A whole second, so that runs from the same start time see the same timestamps.
        clockStart =
            options.startTime.value_or(platform::RealClock().NowTicks() / platform::TICKS_PER_SECOND);
    }
    auto started = GameHost::Start({.assets = options.assets,
                                    .saveFile = options.saveFile,
                                    .seed = seed,
                                    .simulatedClockStart = clockStart,
                                    .console = options.consoleOn,
                                    .analyticsFile = true,
                                    .lockSave = true});
    if (!started) return platform::Error{started.ErrorMessage()};
    GameHost& host = *started.Value();
    nlohmann::json saveNotices = PrintSaveNotices(host.Saves());
    platform::World& world = host.GetWorld();
    platform::SceneManager& scenes = host.Scenes();
    platform::ScriptedInput& input = *host.ScriptedInput();
    if (options.screenSize) input.SetScreenSize(options.screenSize->width, options.screenSize->height);
    std::vector<ConsoleLine> pending = options.console;
    RunRecorder recorder(world, scenes);
    std::optional<Autopilot> autopilot;
    if (options.autopilot) autopilot.emplace(world, input, seed, options.style);
    std::ofstream traceFile;
    std::optional<RunTrace> trace;
    if (options.trace) {
        traceFile.open(*options.trace);
        if (!traceFile) return platform::Error{"cannot write the trace to " + options.trace->string()};
        trace.emplace(world, scenes, traceFile);
    }

    const int levelsWanted = !options.until             ? 0
                             : options.until->allLevels ? std::max(1, scenes.SceneCount() - 1)
                                                        : options.until->levels;
    const std::uint64_t frames =
        options.frames    ? *options.frames
        : options.seconds ? static_cast<std::uint64_t>(std::ceil(*options.seconds / options.dt - 1e-9))
        : options.until   ? static_cast<std::uint64_t>(std::ceil(UNTIL_LIMIT_SECONDS / options.dt))
                          : 60;
    // Only a length the caller gave makes a fraction worth showing.
    const bool lengthKnown = options.frames || options.seconds;

    const auto wallStart = Clock::now();
    const auto wallSince = [&] { return std::chrono::duration<double>(Clock::now() - wallStart).count(); };
    if (platform::Status loaded = scenes.LoadNow(0); !loaded) return platform::Error{loaded.ErrorMessage()};

    ProgressLine progress(options.progress, isatty(STDERR_FILENO) != 0);
    std::uint64_t frame = 0;
    bool untilReached = false;
    bool lastFrame = false;
    const float dt = static_cast<float>(options.dt);
    for (; frame < frames && stopSignal.load() == 0; ++frame) {
        const bool levelRunning = scenes.ActiveSceneIndex() > 0 || scenes.SceneCount() == 1;
        std::erase_if(pending, [&](const ConsoleLine& c) {
            const bool due = c.frame ? *c.frame <= frame + 1 : levelRunning;
            if (due) RunConsoleLine(*host.Console(), c.line);
            return due;
        });
        if (autopilot) autopilot->BeforeFrame();
        world.Step(dt);
        if (std::optional<std::string> error = scenes.TakeLoadError()) return platform::Error{*error};
        recorder.AfterFrame();
        if (levelsWanted > 0 && static_cast<int>(recorder.Completions().size()) >= levelsWanted) {
            untilReached = true;
            // The exit flight ends with the next level's load; stop once that level has run its
            // first frame.
            if (lastFrame) {
                ++frame;
                break;
            }
            const double sinceCompletion = world.GetTime().unscaledTime - recorder.LastCompletionAt();
            lastFrame = recorder.LoadsSinceCompletion() > 0 || sinceCompletion >= AFTER_COMPLETION_SECONDS;
        }
        if (options.progress && frame % 30 == 0) {
            const double wall = wallSince();
            ProgressInfo info = ProgressOf(host, autopilot ? &*autopilot : nullptr, wall);
            if (lengthKnown) info.fraction = static_cast<double>(frame + 1) / static_cast<double>(frames);
            progress.Show(info, wall);
        }
    }
    progress.Finish();

    RunEnd end;
    end.frames = frame;
    end.seed = seed;
    end.stoppedBySignal = stopSignal.load() != 0;
    if (options.until) end.levelsWanted = levelsWanted;
    end.untilReached = untilReached;
    end.autopilot = autopilot ? &*autopilot : nullptr;
    // The last frame as the player would have seen it, and the level as the run leaves it, before
    // the quit's save changes anything.
    if (options.screenshot) end.screenshot = WriteScreenshotReport(world, *options.screenshot);
    end.level = ReadLevelState(world);
    if (trace) {
        trace->Finish({{"frames", frame},
                       {"levelsCompleted", recorder.Completions().size()},
                       {"untilReached", untilReached},
                       {"stoppedBySignal", end.stoppedBySignal}});
        if (!traceFile)
            return platform::Error{"the trace could not be written to " + options.trace->string()};
    }
    const std::size_t failedBeforeQuit = host.Saves().FailedWrites();
    host.Quit();
    end.finalSave = FinalSaveJson(host.Saves(), failedBeforeQuit);
    end.saveNotices = std::move(saveNotices);
    end.wallSeconds = wallSince();
    return RunSummary(host, recorder, std::move(end));
}

}  // namespace sw::app
