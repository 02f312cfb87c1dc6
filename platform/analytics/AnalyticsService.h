#pragma once
// The analytics reports of the game: a level started, a level finished with a score. Every
// report is kept in memory (tests and the run summary read it) and, once a file is set, appended
// to it as one JSON line:
//
//   {"event":"level_started","time":1700000000}
//   {"event":"level_finished","level":3,"score":12.0,"time":1700000042}
//
// "level" appears only when the caller gave a level number; "time" is whole seconds since
// 1970-01-01 UTC from the active clock (the simulated one in headless runs). A line that cannot be
// written is logged and dropped: analytics never stop the game.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/World.h"

namespace sw::platform {

class AnalyticsService final : public Service {
  public:
    // The file name the runner puts beside the save file.
    static constexpr std::string_view FILE_NAME = "analytics.jsonl";
    static constexpr std::string_view LEVEL_STARTED = "level_started";
    static constexpr std::string_view LEVEL_FINISHED = "level_finished";

    struct Report {
        std::string event;
        std::optional<int> level;
        std::optional<float> score;  // level_finished only
        std::int32_t time = 0;
    };

    // The world's analytics, made on first use (without a file: reports stay in memory).
    [[nodiscard]] static AnalyticsService& Of(World& world);

    void LevelStarted(std::optional<int> level = std::nullopt);
    void LevelFinished(float score, std::optional<int> level = std::nullopt);

    // Where the lines go from now on; an empty path writes none. The folder is not created: it is
    // the save file's, which exists once the store is open.
    void SetFile(std::filesystem::path file) { file_ = std::move(file); }
    [[nodiscard]] const std::filesystem::path& File() const { return file_; }

    // Every report of this world, oldest first, written to the file or not.
    [[nodiscard]] const std::vector<Report>& Reports() const { return reports_; }
    // How many lines could not be written.
    [[nodiscard]] int WriteFailures() const { return writeFailures_; }

    // The JSON line of a report, without the newline.
    [[nodiscard]] static std::string ToJsonLine(const Report& report);

  private:
    void Record(Report report);
    void Append(const Report& report);

    std::filesystem::path file_;
    std::vector<Report> reports_;
    int writeFailures_ = 0;
};

}  // namespace sw::platform
