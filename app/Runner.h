#pragma once
// The headless runner: loads the launch scene, steps frames at a fixed dt on the simulated clock,
// optionally with the autopilot playing, sends the application events, and reports how the run
// went as a JSON summary (see README.md for its members).

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/autopilot/PlayStyle.h"
#include "platform/scene/Result.h"

namespace sw::platform {
class DebugConsole;
}

namespace sw::app {

// A console line to run during the run: at the start of frame `frame`, or, without a frame, at the
// start of the first frame in which a level (not the launch scene) is running.
struct ConsoleLine {
    std::optional<std::uint64_t> frame;
    std::string line;
};
// Parses "120:pause" or "coin 5"; nullopt when the frame part is not a number.
std::optional<ConsoleLine> ParseConsoleLine(const std::string& text);

enum class ClockMode { Simulated, Real };

struct ScreenSize {
    int width = 0;
    int height = 0;
};
// Parses "800x1000" (each side 16 to 8192 pixels); nullopt otherwise.
std::optional<ScreenSize> ParseScreenSize(const std::string& text);

// How many completed levels end the run: "level-complete" is one, "levels:N" is N;
// `toLastLevel` asks for the levels from the one the save stands at to the build's last, so that
// a second run on the same save plays on rather than replaying the last level again and again.
struct RunUntil {
    int levels = 1;
    bool toLastLevel = false;
};
// Parses "level-complete" or "levels:N" (N >= 1); nullopt otherwise.
std::optional<RunUntil> ParseUntil(const std::string& text);

// A run with --until and no length of its own stops after this much simulated time at the latest.
inline constexpr double UNTIL_LIMIT_SECONDS = 6 * 3600;
// After the last level asked for is complete, the run goes on until the next level has loaded
// (the exit flight), or this long when none loads.
inline constexpr double AFTER_COMPLETION_SECONDS = 10;

struct RunOptions {
    std::filesystem::path assets;
    std::filesystem::path saveFile;  // empty: the default save file
    ClockMode clock = ClockMode::Simulated;
    // Whether the debug console takes commands (its lines below and the level's cheats). Off, the
    // world has no console at all, so nothing can register a command.
    bool consoleOn = true;
    std::vector<ConsoleLine> console;
    std::optional<std::uint64_t> frames;  // run this many frames...
    std::optional<double> seconds;        // ...or this many simulated seconds (default: 60 frames)
    std::optional<RunUntil> until;        // ...or until levels are complete (UNTIL_LIMIT_SECONDS at most)
    double dt = 1.0 / 60.0;
    // The autopilot plays, through the input alone.
    bool autopilot = false;
    // How the autopilot plays: at a bot's pace, or at a person's (see PlayStyle.h).
    PlayStyle style = PlayStyle::Efficient;
    // Seeds the game's random engine and the autopilot's; without one a seed is drawn (and
    // reported in the summary, so that the run can be repeated).
    std::optional<std::uint32_t> seed;
    // Where the simulated clock starts, in Unix seconds (default: now, to the whole second).
    std::optional<std::int64_t> startTime;
    std::optional<std::filesystem::path> summary;  // "-" for stdout
    // The balance trace as JSON lines (see RunTrace.h and README.md).
    std::optional<std::filesystem::path> trace;
    bool progress = false;                         // a progress line on stderr
    // Where a person reads how an autopilot's run goes (headless `play`): the level it starts at
    // and a line per level completed (PlayReport). Null: nothing is written.
    std::FILE* report = nullptr;
    // The screen the game lays its interface out on, in pixels (none: the input's default).
    std::optional<ScreenSize> screenSize;
    // A picture of the last frame, drawn offscreen at the screen size, written here as PNG.
    std::optional<std::filesystem::path> screenshot;
};

// Runs one debug console line; the reason when it could not run (an unknown command, an argument
// that is not a number), naming the line as it was given and the commands there are.
std::optional<std::string> RunConsoleLine(platform::DebugConsole& console, const ConsoleLine& line);

// Why a file cannot be written where `file` says (its folder does not exist, or is a file;
// folders are not made, so that a typing mistake does not leave a tree behind), or nullopt.
std::optional<std::string> MissingFolderProblem(const std::filesystem::path& file);

// Whether the summary says that the screenshot asked for could not be written, and if so why.
std::optional<std::string> ScreenshotFailed(const nlohmann::json& summary);

// Whether the summary says that the quit's save did not reach the file, and if so why.
std::optional<std::string> FinalSaveFailed(const nlohmann::json& summary);

// Whether a run's summary says that its --until was not met (a signal stop excepted), and if so
// why, for the exit status.
std::optional<std::string> UntilMissed(const nlohmann::json& summary);

// Runs to the end (or to SIGINT/SIGTERM, which end the run like its last frame) and returns the
// summary, or the reason the run failed. The analytics reports of the run are appended to
// analytics.jsonl beside the save file.
platform::Result<nlohmann::json> RunHeadless(const RunOptions& options);

// Where the assets are: the given folder, else ./assets, else the source tree's.
std::filesystem::path FindAssets(const std::optional<std::filesystem::path>& given);

}  // namespace sw::app
