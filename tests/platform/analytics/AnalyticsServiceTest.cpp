/*
 * Checks that level reports are kept in memory and, once a file is set, also appended to it as one
 * JSON object a line. The fixture swaps in a manual clock and an empty temporary folder, so times
 * and file contents are exact. The tests then compare the recorded reports with the lines read
 * back, and cover the two cases where nothing reaches the disk: no file set, and a file that
 * cannot be opened.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsService.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/save/Clock.h"

namespace sw::platform {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t START = 1'700'000'000;

struct Analytics : testing::Test {
    void SetUp() override {
        // The active clock is shared by the whole process, so the one it replaces is kept and put
        // back in TearDown; otherwise later tests would run on this one.
        previousClock = SetActiveClock(clock);
        clock->SetSeconds(START + 0.75);  // the fraction of the second is dropped
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        SetActiveClock(previousClock);
        fs::remove_all(dir);
    }
    // A line that is not valid JSON makes parse throw, which fails the test, so broken output
    // cannot pass unnoticed.
    [[nodiscard]] std::vector<nlohmann::json> Lines(const fs::path& file) const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(file);
        for (std::string text; std::getline(in, text);)
            lines.push_back(nlohmann::json::parse(text));
        return lines;
    }

    World world;
    // Taken from the world, so world has to be declared above it.
    AnalyticsService& analytics = AnalyticsService::Of(world);
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::shared_ptr<const Clock> previousClock;
    // The process id keeps test processes running side by side out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("sw-analytics-" + std::to_string(::getpid()));
};

TEST_F(Analytics, EachReportIsRecordedAndAppendedAsOneJsonLine) {
    const fs::path file = dir / AnalyticsService::FILE_NAME;
    // The temporary stream closes at the end of this statement, so the line is on disk before the
    // service appends.
    std::ofstream(file) << R"({"event":"level_started","time":1})" << '\n';  // an earlier run's line
    analytics.SetFile(file);

    analytics.LevelStarted();
    clock->AdvanceSeconds(42);
    analytics.LevelFinished(12.5f, 3);

    ASSERT_EQ(analytics.Reports().size(), 2u);
    EXPECT_EQ(analytics.Reports()[0].event, "level_started");
    EXPECT_FALSE(analytics.Reports()[0].level.has_value());
    EXPECT_FALSE(analytics.Reports()[0].score.has_value());
    EXPECT_EQ(analytics.Reports()[1].event, "level_finished");
    EXPECT_EQ(analytics.Reports()[1].level, 3);
    EXPECT_EQ(analytics.Reports()[1].score, 12.5f);
    // The clock stands at START + 42.75 here, and the fraction is dropped.
    EXPECT_EQ(analytics.Reports()[1].time, START + 42);

    const std::vector<nlohmann::json> lines = Lines(file);
    ASSERT_EQ(lines.size(), 3u) << "appended after the earlier line, not over it";
    EXPECT_EQ(lines[1], (nlohmann::json{{"event", "level_started"}, {"time", START}}))
        << "no level number was given, so the line has none";
    EXPECT_EQ(
        lines[2],
        (nlohmann::json{{"event", "level_finished"}, {"level", 3}, {"score", 12.5}, {"time", START + 42}}));
    // Comparing parsed objects ignores the order of keys, so the order is checked on the raw text;
    // rfind from position 0 finds only a match at the very start.
    EXPECT_EQ(AnalyticsService::ToJsonLine(analytics.Reports()[0]).rfind(R"({"event":"level_started",)", 0),
              0u)
        << "each line starts with its event";
    EXPECT_EQ(analytics.WriteFailures(), 0);
}

TEST_F(Analytics, WithoutAFileReportsStayInMemory) {
    analytics.LevelFinished(0);
    ASSERT_EQ(analytics.Reports().size(), 1u);
    EXPECT_EQ(&AnalyticsService::Of(world), &analytics) << "one service per world";
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(Analytics, AFileThatCannotBeWrittenIsLoggedAndTheGameGoesOn) {
    // The parent folder is never made, so opening the file fails at each report.
    analytics.SetFile(dir / "no such folder" / AnalyticsService::FILE_NAME);
    const LogCapture log;

    analytics.LevelStarted(1);
    analytics.LevelFinished(7, 1);

    EXPECT_EQ(analytics.Reports().size(), 2u) << "the recording keeps every report";
    // One failure and one warning for each report: a first failure does not stop later attempts.
    EXPECT_EQ(analytics.WriteFailures(), 2);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains("no such folder")) << "the line names the file";
    EXPECT_FALSE(fs::exists(dir / "no such folder"));
}

}  // namespace
}  // namespace sw::platform
