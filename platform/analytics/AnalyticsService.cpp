#include "platform/analytics/AnalyticsService.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/save/Clock.h"

namespace sw::platform {

AnalyticsService& AnalyticsService::Of(World& world) {
    if (AnalyticsService* existing = world.FindService<AnalyticsService>()) return *existing;
    return world.AddService(std::make_unique<AnalyticsService>());
}

void AnalyticsService::LevelStarted(std::optional<int> level) {
    Record({std::string(LEVEL_STARTED), level, std::nullopt, 0});
}

void AnalyticsService::LevelFinished(float score, std::optional<int> level) {
    Record({std::string(LEVEL_FINISHED), level, score, 0});
}

std::string AnalyticsService::ToJsonLine(const Report& report) {
    // An ordered object, so that every line reads event first and time last.
    nlohmann::ordered_json line;
    line["event"] = report.event;
    if (report.level) line["level"] = *report.level;
    // A score that is not a number (NaN, infinite) becomes null rather than invalid JSON.
    if (report.score) line["score"] = *report.score;
    line["time"] = report.time;
    return line.dump();
}

void AnalyticsService::Record(Report report) {
    report.time = TimestampFromTicks(ActiveClock().NowTicks());
    reports_.push_back(report);
    if (!file_.empty()) Append(reports_.back());
}

void AnalyticsService::Append(const Report& report) {
    // Opened for each line: reports are a few per level, and a line is then on disk even if the
    // process ends without closing anything.
    errno = 0;
    std::ofstream out(file_, std::ios::app);
    if (out) out << ToJsonLine(report) << '\n' << std::flush;
    if (out) return;
    ++writeFailures_;
    LogWarning("analytics: cannot append the {} report to {}: {}; the report is dropped", report.event,
               file_.string(), errno != 0 ? std::strerror(errno) : "write failed");
}

}  // namespace sw::platform
