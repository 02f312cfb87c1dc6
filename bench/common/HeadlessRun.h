#pragma once
// One headless run of the first level for a benchmark: a fresh save file of its own, seed 1 and a
// fixed start time, so that runs repeat; the levels' start-up notes are kept out of the output.
// Returns the run's summary, or nothing when the run failed.

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Runner.h"
#include "platform/core/Log.h"

namespace sw::bench {

inline std::optional<nlohmann::json> RunFirstLevel(const std::string& name, bool autopilot, double seconds) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("sw-" + name + "-bench-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    app::RunOptions options;
    options.assets = app::FindAssets(std::nullopt);
    options.saveFile = dir / "save.db";
    options.autopilot = autopilot;
    options.seconds = seconds;
    options.seed = 1;
    options.startTime = 1'800'000'000;
    std::optional<nlohmann::json> summary;
    {
        const platform::LogCapture quiet;
        platform::Result<nlohmann::json> result = app::RunHeadless(options);
        if (result) summary = std::move(result.Value());
    }
    fs::remove_all(dir);
    return summary;
}

}  // namespace sw::bench
