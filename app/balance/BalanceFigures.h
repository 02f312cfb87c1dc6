#pragma once
// The balance report's figures, from the runs of a sweep: for each level and play style, how long
// each step took (median and spread over the runs), the coins and the markets' queues over the
// level's time, the share of the level each producer spent working, starved, blocked, idle or
// still locked, the longest stretch without a payment, the top bottleneck in words, and the runs
// that failed or never finished the level. Pure: it reads what the runs wrote and nothing else,
// so that the report of a sweep spread over many machines is the same as that of one.

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace sw::app::balance {

// One level of one run: its part of the trace and how it ended.
struct LevelRun {
    int level = 1;  // counted from 1, as players count
    std::string style;
    std::uint32_t seed = 0;
    // "completed" (the door was paid), "unfinished" (the run's limit came first, or an earlier
    // level was never finished) or "failed" (the run broke: a crash, an error, no trace).
    std::string status;
    std::string problem;                // why, for the two last
    std::vector<nlohmann::json> trace;  // this level's lines, its "level" line first
};

// The status words.
inline constexpr const char* COMPLETED = "completed";
inline constexpr const char* UNFINISHED = "unfinished";
inline constexpr const char* FAILED = "failed";

// The usual summary of a handful of numbers: count, median, 10th and 90th percentile, least and
// most. Percentiles interpolate linearly between the sorted values.
struct Spread {
    std::size_t n = 0;
    double median = 0, p10 = 0, p90 = 0, min = 0, max = 0;
};
[[nodiscard]] Spread SpreadOf(std::vector<double> values);
[[nodiscard]] nlohmann::json SpreadJson(const Spread& spread);

// "LolipopFactory" -> "lollipop factory", "RawSugar" -> "sugar": the words the sentences use.
[[nodiscard]] std::string FacilityWords(const std::string& name);
[[nodiscard]] std::string KindWords(const std::string& kind);

// The figures of all runs, grouped by level and style (see README.md for the members).
[[nodiscard]] nlohmann::json Figures(const std::vector<LevelRun>& runs);

// Reads one run directory (summary.json, trace.jsonl); a directory it cannot read is a failed run
// with the reason, never dropped.
[[nodiscard]] LevelRun ReadLevelRun(const std::filesystem::path& dir);
// Every run under DIR/runs/, in name order.
[[nodiscard]] std::vector<LevelRun> ReadRuns(const std::filesystem::path& dir);

}  // namespace sw::app::balance
