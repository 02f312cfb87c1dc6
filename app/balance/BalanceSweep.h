#pragma once
// `sugarworks balance`: plays many seeds in each play style as parallel processes of this same
// executable (`run --autopilot --style S --seed N --trace ... --summary ...`), keeps each level's
// part of every run under OUT/runs/<level>-<style>-<seed>/ (trace.jsonl, summary.json) and writes
// OUT/report.json and OUT/report.html from them. `--merge DIR...` writes one report from the runs
// of several such folders, made on other machines.
//
// A run always starts at the first level, since what a player carries from level to level (the
// abilities) shapes the later ones; the levels before the range asked for are played but left
// out of the report.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sw::app::balance {

struct SweepOptions {
    int seeds = 8;
    std::uint32_t firstSeed = 1;
    std::vector<std::string> styles{"efficient", "human"};
    // Counted from 1; 0 as the last means every level of the build.
    int firstLevel = 1;
    int lastLevel = 0;
    int jobs = 0;  // 0: one per core
    // Simulated seconds a run may take per level it plays.
    double limitSeconds = 1800;
    std::filesystem::path out;
    std::filesystem::path assets;
    // The executable the runs start: this one.
    std::filesystem::path executable = "/proc/self/exe";
    bool progress = true;
};

// "1-3" or "2"; nullopt otherwise.
[[nodiscard]] std::optional<std::pair<int, int>> ParseLevelRange(const std::string& text);

// Plays the sweep and writes the report. 0 when every run ended normally (a level not finished
// within the limit is a finding of the report, not a failure), 1 when a run failed or the report
// could not be written.
int RunSweep(const SweepOptions& options);

// Writes OUT/report.json and OUT/report.html from the runs under each DIR/runs/.
int MergeSweeps(const std::vector<std::filesystem::path>& dirs, const std::filesystem::path& out);

// How one run's process ended, turned into the per-level folders of the levels asked for.
struct RunOutcome {
    std::string style;
    std::uint32_t seed = 0;
    // The exit status, or the signal that ended it (then `exitStatus` is -1).
    int exitStatus = 0;
    int signal = 0;
    std::string stderrTail;  // the last lines of its standard error
};
// Splits the run's trace (`work`/trace.jsonl) by level and writes OUT/runs/<level>-<style>-<seed>/
// for each level from `firstLevel` to `lastLevel`, each with its status. Returns whether the run
// failed (crashed, errored, left no summary).
bool SplitRun(const std::filesystem::path& work, const RunOutcome& outcome, int firstLevel, int lastLevel,
              double limitSeconds, const std::filesystem::path& out);

}  // namespace sw::app::balance
