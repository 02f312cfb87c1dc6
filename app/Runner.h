#pragma once
// The headless runner: loads the launch scene, steps frames at a fixed dt on the simulated clock,
// sends the application events, and reports how the run went as a JSON summary.

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Result.h"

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
    double dt = 1.0 / 60.0;
    std::optional<std::filesystem::path> summary;  // "-" for stdout
    bool progress = false;                         // a progress line on stderr
};

// Runs to the end (or to SIGINT/SIGTERM, which end the run like its last frame) and returns the
// summary, or the reason the run failed. The analytics reports of the run are appended to
// analytics.jsonl beside the save file.
platform::Result<nlohmann::json> RunHeadless(const RunOptions& options);

// Where the assets are: the given folder, else ./assets, else the source tree's.
std::filesystem::path FindAssets(const std::optional<std::filesystem::path>& given);

}  // namespace sw::app
