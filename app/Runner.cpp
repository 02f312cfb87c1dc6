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
#include "app/PlayReport.h"
#include "app/ProgressLine.h"
#include "app/RunReport.h"
#include "app/RunTrace.h"
#include "app/WalletText.h"
#include "game/flow/Tutorial.h"
#include "game/player/PlayerRes.h"
#include "platform/console/DebugConsole.h"
#include "platform/core/World.h"
#include "platform/save/Clock.h"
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

// Whether the quit's save reached the file: {"saved": true}, or false with what stopped it.
nlohmann::json FinalSaveJson(const platform::SaveStore& store, std::size_t failedBeforeQuit) {
    if (store.FailedWrites() == failedBeforeQuit) return {{"saved", true}};
    return {{"saved", false}, {"problem", store.LastFailure()}};
}

std::optional<int> LevelIndexOf(const platform::SceneManager& scenes) {
    const int index = scenes.ActiveSceneIndex();
    return index > 0 ? std::optional<int>(index - 1) : std::nullopt;
}

// A build of the launch scene alone plays it as its one level.
int LevelCount(const platform::SceneManager& scenes) {
    return std::max(1, scenes.SceneCount() - 1);
}

void Report(std::FILE* report, ProgressLine& progress, const std::string& text) {
    if (!report) return;
    progress.Interrupt();
    std::fprintf(report, "%s\n", text.c_str());
    std::fflush(report);
}

// What the progress line shows of the running game, but the fraction done.
ProgressInfo ProgressOf(const GameHost& host, double wallSeconds) {
    const platform::SceneManager& scenes = host.Scenes();
    const double sim = host.GetWorld().GetTime().unscaledTime;
    ProgressInfo info;
    info.level = LevelIndexOf(scenes);
    info.levels = LevelCount(scenes);
    if (const nlohmann::json tutorial = TutorialJson(host.GetWorld()); tutorial.is_object()) {
        const int step = tutorial.value("step", 0);
        info.tutorialDone = step >= game::Tutorial::LAST_STEP;
        // A tutorial switched off before its end (skipped) has no step worth showing.
        if (tutorial.value("enabled", false)) info.tutorialStep = step;
    }
    if (const game::PlayerRes* wallet = game::PlayerRes::instance.Get())
        info.wallet = WalletText(wallet->saveResources);
    info.simSeconds = sim;
    // Over the first simulated second the loading dominates: no speed worth telling yet.
    info.simPerWall = sim >= 1 && wallSeconds > 0 ? sim / wallSeconds : 0;
    return info;
}

}  // namespace

std::optional<std::string> RunConsoleLine(platform::DebugConsole& console, const ConsoleLine& line) {
    std::string answer = console.Execute(line.line);
    if (answer.empty()) return std::nullopt;
    while (!answer.empty() && answer.back() == '\n')
        answer.pop_back();
    const std::string given = line.frame ? std::to_string(*line.frame) + ":" + line.line : line.line;
    return "--console \"" + given + "\": " + answer;
}

std::optional<std::string> MissingFolderProblem(const fs::path& file) {
    const fs::path folder = file.parent_path();
    std::error_code ignored;
    if (folder.empty() || fs::is_directory(folder, ignored)) return std::nullopt;
    if (fs::exists(folder, ignored)) return folder.string() + " is not a folder";
    return "the folder " + folder.string() + " does not exist (make it first)";
}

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
    if (options.screenshot) {
        // Found out before the run rather than after it.
        if (std::optional<std::string> missing = MissingFolderProblem(*options.screenshot))
            return platform::Error{"--screenshot " + options.screenshot->string() + ": " + *missing};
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
                                    .lockSave = true,
                                    .tellStartNotices = true});
    if (!started) return platform::Error{started.ErrorMessage()};
    GameHost& host = *started.Value();
    platform::World& world = host.GetWorld();
    // Nobody sees a headless run's frames, but a screenshot shows the last one as it would have
    // been drawn, which the work for the picture builds frame by frame (fades, the camera's
    // framing): only then is it done.
    world.SetFramesDrawn(options.screenshot.has_value());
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

    // To the last level: known once the launcher has loaded the level the save stands at.
    const bool toLastLevel = options.until && options.until->toLastLevel;
    int levelsWanted = !options.until || toLastLevel ? 0 : options.until->levels;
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
    bool levelStarted = false;  // the first level is running
    std::size_t reported = 0;
    std::optional<std::string> consoleFailure;
    const float dt = static_cast<float>(options.dt);
    for (; frame < frames && stopSignal.load() == 0; ++frame) {
        const bool levelRunning = scenes.ActiveSceneIndex() > 0 || scenes.SceneCount() == 1;
        std::erase_if(pending, [&](const ConsoleLine& c) {
            const bool due = c.frame ? *c.frame <= frame + 1 : levelRunning;
            if (due && !consoleFailure) consoleFailure = RunConsoleLine(*host.Console(), c);
            return due;
        });
        // A line the console cannot run is a mistake on the command line: the run stops there
        // rather than carry on without what was asked for.
        if (consoleFailure) break;
        if (autopilot) autopilot->BeforeFrame();
        world.Step(dt);
        if (std::optional<std::string> error = scenes.TakeLoadError()) return platform::Error{*error};
        recorder.AfterFrame();
        if (!levelStarted && (scenes.ActiveSceneIndex() > 0 || scenes.SceneCount() == 1)) {
            levelStarted = true;
            const int first = LevelIndexOf(scenes).value_or(0);
            if (toLastLevel) levelsWanted = std::max(1, LevelCount(scenes) - first);
            Report(options.report, progress, StartText(first, LevelCount(scenes)));
        }
        for (; reported < recorder.Completions().size(); ++reported)
            Report(options.report, progress,
                   LevelDoneText(recorder.Completions()[reported], LevelCount(scenes)));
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
            ProgressInfo info = ProgressOf(host, wall);
            if (lengthKnown) info.fraction = static_cast<double>(frame + 1) / static_cast<double>(frames);
            progress.Show(info, wall);
        }
    }
    progress.Finish();
    if (consoleFailure) {
        host.Quit();  // what ran before the line is kept
        return platform::Error{*consoleFailure};
    }

    RunEnd end;
    end.frames = frame;
    end.seed = seed;
    end.stoppedBySignal = stopSignal.load() != 0;
    if (options.until) end.levelsWanted = levelsWanted > 0 ? levelsWanted : LevelCount(scenes);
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
    end.saveNotices = host.StartNotices();
    end.wallSeconds = wallSince();
    return RunSummary(host, recorder, std::move(end));
}

}  // namespace sw::app
