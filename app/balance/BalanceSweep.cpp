/*
 * Plays the game many times as child processes and turns what they leave on disk into one report.
 * RunSweep makes a job for each style and seed, keeps a limited number running, and passes each
 * ended one to SplitRun, which cuts its trace and summary from work/ into one directory a level
 * under runs/. The report is then built from runs/ alone, which is why MergeSweeps can join sweeps
 * made elsewhere by reading their directories and calling the same WriteReport. A stop signal just
 * sets a flag: no further runs start, those running are waited for, and the report is still
 * written.
 */
#include "app/balance/BalanceSweep.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <deque>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "app/balance/BalanceFigures.h"
#include "app/balance/BalancePage.h"

namespace sw::app::balance {
namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// Every run starts its simulated clock here, so that a sweep repeats exactly.
constexpr std::int64_t START_TIME = 1767225600;  // 2026-01-01 00:00 UTC

// Written by the signal handler and read by RunSweep's loop; this is the type that C++ allows a
// handler to set, and volatile makes the loop read it afresh.
volatile std::sig_atomic_t stopAsked = 0;
// Does nothing but set the flag, since little else is allowed inside a signal handler.
extern "C" void OnSweepStop(int /*signal*/) {
    stopAsked = 1;
}

// One run still to be made or in progress. The folder is its own, so runs going on side by side
// don't write over each other's save, trace or summary.
struct Job {
    std::string style;
    std::uint32_t seed = 0;
    fs::path work;
};

// Reads the whole file but holds no more than the wanted number of lines, dropping the oldest as
// new ones come. A file that can't be opened gives an empty text.
std::string ReadTail(const fs::path& file, std::size_t lines) {
    std::ifstream in(file);
    std::deque<std::string> last;
    for (std::string line; std::getline(in, line);) {
        // The game's warnings about a level without a tutorial say nothing about the run.
        if (line.rfind("warning:", 0) == 0) continue;
        last.push_back(line);
        if (last.size() > lines) last.pop_front();
    }
    std::string text;
    for (const std::string& line : last)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

// One less than the number of scenes: four scenes make three levels. Zero stands for no levels as
// well as for a file that is absent or malformed, and RunSweep refuses to start on it.
int LevelsOfBuild(const fs::path& assets) {
    std::ifstream in(assets / "build.json");
    const Json build = Json::parse(in, nullptr, false);
    if (build.is_discarded() || !build.contains("scenes") || !build["scenes"].is_array()) return 0;
    return std::max(0, static_cast<int>(build["scenes"].size()) - 1);
}

// Starts one run with its standard error into the job's folder; -1 when no process could start.
pid_t Spawn(const SweepOptions& options, const Job& job, int levels) {
    // One process plays all levels up to the last, so its time limit is the limit per level times
    // their number: 600 seconds and three levels give 1800. Levels before the first one wanted are
    // played too, and SplitRun leaves them out.
    std::vector<std::string> args = {
        "sugarworks",
        "run",
        "--autopilot",
        "--style",
        job.style,
        "--seed",
        std::to_string(job.seed),
        "--until",
        "levels:" + std::to_string(levels),
        "--seconds",
        std::to_string(options.limitSeconds * levels),
        "--start-time",
        std::to_string(START_TIME),
        "--save",
        (job.work / "save.db").string(),
        "--trace",
        (job.work / "trace.jsonl").string(),
        "--summary",
        (job.work / "summary.json").string(),
        "--assets",
        options.assets.string(),
    };
    // Both paths become strings before the fork, because allocating memory in the child could hang
    // on a lock that another thread held at that moment.
    const std::string errFile = (job.work / "stderr.txt").string();
    const std::string executable = options.executable.string();
    // The pointers lead into the strings of args, which must not change or go away before execv.
    // The null at the end is how execv finds the end of the list.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    // Returns in the parent for both outcomes, the child's id and the -1 of a failed fork.
    if (pid != 0) return pid;
    // The child: only async-signal-safe calls until exec.
    const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int null = open("/dev/null", O_WRONLY);
    if (err >= 0) dup2(err, STDERR_FILENO);
    if (null >= 0) dup2(null, STDOUT_FILENO);
    execv(executable.c_str(), argv.data());
    // Reached only if execv failed. Unlike exit, _exit doesn't flush the output buffers copied
    // from the parent, which would print their content twice. The run then has no summary, so
    // SplitRun reports it as failed with status 127.
    _exit(127);
}

void ShowProgress(bool tty, std::size_t done, std::size_t total, std::size_t failed, double wall) {
    constexpr int WIDTH = 30;
    // Whole marks, rounded down: 5 of 20 runs fill 7 of the 30. With no runs at all the bar is
    // full, which also avoids dividing by zero.
    const int filled = total ? static_cast<int>(WIDTH * done / total) : WIDTH;
    const std::string bar = std::string(static_cast<std::size_t>(filled), '#') +
                            std::string(static_cast<std::size_t>(WIDTH - filled), '-');
    // On a terminal the carriage return draws over the previous state; in a log each state gets a
    // line of its own.
    std::fprintf(stderr, "%sbalance [%s] %zu/%zu runs, %zu failed, %.0f s%s", tty ? "\r" : "", bar.c_str(),
                 done, total, failed, wall, tty ? "" : "\n");
    std::fflush(stderr);
}

bool WriteFile(const fs::path& file, const std::string& text) {
    std::ofstream out(file);
    out << text;
    return static_cast<bool>(out);
}

// The page's pictures one by one, for documents that show a few of them:
// pictures/<level>-<style>-{steps,states,coins}.svg.
void WritePictures(const Json& report, const fs::path& dir) {
    // The error is taken and ignored here, as are the results of the writes below: a missing
    // picture doesn't fail the report.
    std::error_code error;
    fs::create_directories(dir, error);
    for (const Json& level : report["levels"]) {
        for (const Json& style : level["styles"]) {
            const std::string name = style.value("style", "");
            const std::string stem = std::to_string(level.value("level", 0)) + "-" + name + "-";
            WriteFile(dir / (stem + "steps.svg"), MilestonesSvg(style["milestones"]));
            WriteFile(dir / (stem + "states.svg"), StatesSvg(style["states"]));
            WriteFile(dir / (stem + "coins.svg"),
                      TimelineSvg(style["coins"], "coins carried", "coins", StyleColour(name)));
        }
    }
}

// Gives 0 on success and 1 if either report file can't be written. The description of the sweep is
// added after the figures, as they are worked out from the runs alone.
int WriteReport(const std::vector<LevelRun>& runs, const fs::path& out, Json about) {
    Json report = Figures(runs);
    report["about"] = std::move(about);
    std::error_code error;
    fs::create_directories(out, error);
    // The page is tried only once the JSON has been written, and the pictures below only once both
    // have.
    if (!WriteFile(out / "report.json", report.dump(1) + "\n") ||
        !WriteFile(out / "report.html", Page(report))) {
        std::fprintf(stderr, "sugarworks balance: cannot write the report into %s\n", out.c_str());
        return 1;
    }
    WritePictures(report, out / "pictures");
    std::fprintf(stderr, "sugarworks balance: %zu level runs; report in %s\n", runs.size(),
                 (out / "report.html").c_str());
    return 0;
}

}  // namespace

// Takes "3" as 3 to 3 and "2-5" as 2 to 5. Empty text, "0", "1-" and "5-2" give nothing.
std::optional<std::pair<int, int>> ParseLevelRange(const std::string& text) {
    const auto number = [](const std::string& digits) -> std::optional<int> {
        // Three digits at most keep stoi within an int, so it can't throw. Admitting digits alone
        // also turns down signs and spaces, and "1-2-3", whose second part would be "2-3".
        if (digits.empty() || digits.size() > 3 ||
            digits.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        const int value = std::stoi(digits);
        return value >= 1 ? std::optional<int>(value) : std::nullopt;
    };
    const auto dash = text.find('-');
    const std::optional<int> first = number(text.substr(0, dash));
    const std::optional<int> last = dash == std::string::npos ? first : number(text.substr(dash + 1));
    if (!first || !last || *last < *first) return std::nullopt;
    return std::pair{*first, *last};
}

// Writes a directory for every level in the range, reached or not, so that none goes missing from
// the figures. Returns true if the run as a whole broke; running out of time isn't counted as
// that.
bool SplitRun(const fs::path& work, const RunOutcome& outcome, int firstLevel, int lastLevel,
              double limitSeconds, const fs::path& out) {
    std::ifstream summaryFile(work / "summary.json");
    const Json summary = Json::parse(summaryFile, nullptr, false);
    // Parsing without exceptions gives a discarded value for an absent or cut file, and valid JSON
    // that isn't an object doesn't count as a summary either.
    const bool haveSummary = summaryFile && !summary.is_discarded() && summary.is_object();

    // The trace's lines by level (counted from 1), and the level being played when it ended.
    std::map<int, std::vector<std::string>> byLevel;
    std::ifstream traceFile(work / "trace.jsonl");
    // Zero means that no level is being recorded: lines before the first "level" event are
    // dropped, and so are those of a replay.
    int current = 0;
    std::string endLine;
    for (std::string line; std::getline(traceFile, line);) {
        const Json parsed = Json::parse(line, nullptr, false);
        if (parsed.is_discarded()) break;  // a killed run's last, cut line
        const std::string event = parsed.value("event", "");
        if (event == "level") {
            // The last level is loaded again after its completion: only a level's first play counts.
            current = parsed.value("level", -1) + 1;
            // The trace counts levels from 0. With level events 0, 1 and 1 again, current goes 1,
            // 2 and then 0, so the second play isn't added to level 2.
            if (byLevel.count(current)) current = 0;
        }
        // Kept apart because the end may come while current is 0, when the line below drops it.
        if (event == "end") endLine = line;
        if (current > 0) byLevel[current].push_back(line);
    }
    // The simulated seconds of each finished level, moved to counting from 1 like the trace's
    // lines so that both can be looked up by the same number.
    std::map<int, double> completed;
    if (haveSummary && summary.contains("levelsCompleted") && summary["levelsCompleted"].is_array()) {
        for (const Json& c : summary["levelsCompleted"])
            completed[c.value("level", -1) + 1] = c.value("simSeconds", 0.0);
    }

    // A run failed when it broke rather than ran out of time: a signal, no summary, or an exit
    // status that is neither success nor a missed --until.
    std::string failure;
    // True only if the summary says that the goal wasn't reached; a summary without that word is
    // taken as having reached it.
    const bool missedUntil =
        haveSummary && summary.contains("until") && !summary["until"].value("reached", true);
    // The signal is tested first: a killed run often has no summary either, and the signal tells
    // more. Exit status 1 with a missed goal is left without a failure, as that is a run whose
    // time was up.
    if (outcome.signal != 0) {
        failure = "the run was ended by signal " + std::to_string(outcome.signal);
    } else if (!haveSummary) {
        failure = "the run left no summary (exit status " + std::to_string(outcome.exitStatus) + ")";
    } else if (outcome.exitStatus != 0 && !(outcome.exitStatus == 1 && missedUntil)) {
        failure = "the run exited with status " + std::to_string(outcome.exitStatus);
    }
    if (!failure.empty() && !outcome.stderrTail.empty()) failure += ": " + outcome.stderrTail;

    for (int level = firstLevel; level <= lastLevel; ++level) {
        Json levelSummary = {{"level", level}, {"style", outcome.style}, {"seed", outcome.seed}};
        std::vector<std::string> lines = byLevel[level];
        std::string status;
        std::string problem;
        // Completion comes first, so a later crash doesn't spoil a finished level. If a run over
        // three levels crashes in the second, level 1 is completed, level 2 failed with the
        // reason, and level 3 failed as "not reached" with the same reason.
        if (completed.count(level)) {
            status = COMPLETED;
            levelSummary["levelSeconds"] = completed[level];
        } else if (!failure.empty() && (level == current || lines.empty())) {
            status = FAILED;
            problem = level == current ? failure : "not reached: " + failure;
        } else if (!lines.empty()) {
            status = UNFINISHED;
            problem = "not finished within the run's limit of " +
                      std::to_string(static_cast<int>(limitSeconds)) + " simulated seconds a level";
        } else {
            status = UNFINISHED;
            problem = "not reached: an earlier level was not finished";
        }
        // The level being played at the end keeps the end line, so that its trace says how it stopped.
        if (level == current && !endLine.empty() && (lines.empty() || lines.back() != endLine))
            lines.push_back(endLine);
        levelSummary["status"] = status;
        levelSummary["problem"] = problem;
        levelSummary["exitStatus"] = outcome.exitStatus;
        // The whole run's summary goes into each of its levels, so a level's directory can be
        // understood without the others.
        if (haveSummary) levelSummary["run"] = summary;
        // Level, style and seed make the name, such as 2-human-7, so two jobs of one sweep can't
        // write to the same place.
        const fs::path dir =
            out / "runs" / (std::to_string(level) + "-" + outcome.style + "-" + std::to_string(outcome.seed));
        std::error_code error;
        fs::create_directories(dir, error);
        std::string text;
        for (const std::string& line : lines)
            text += line + "\n";
        WriteFile(dir / "trace.jsonl", text);
        WriteFile(dir / "summary.json", levelSummary.dump(1) + "\n");
    }
    return !failure.empty();
}

// Returns 2 if the levels asked for don't fit the build, before anything is deleted; 1 if a run
// failed, the sweep was stopped or the report couldn't be written; otherwise 0. A last level of 0
// means the build's last.
int RunSweep(const SweepOptions& options) {
    const int buildLevels = LevelsOfBuild(options.assets);
    const int lastLevel = options.lastLevel == 0 ? buildLevels : options.lastLevel;
    if (buildLevels == 0 || lastLevel > buildLevels) {
        std::fprintf(stderr, "sugarworks balance: the build has %d levels\n", buildLevels);
        return 2;
    }
    // The hardware count may be reported as 0 when it isn't known, and at least one job is needed
    // for the loop to get anywhere.
    const int jobs = options.jobs > 0 ? options.jobs : std::max(1u, std::thread::hardware_concurrency());
    std::vector<Job> pending;
    for (const std::string& style : options.styles) {
        for (int i = 0; i < options.seeds; ++i) {
            // Seeds follow one another from the first: three seeds from 10 are 10, 11 and 12, the
            // same for each style, so the styles can be compared seed by seed.
            const std::uint32_t seed = options.firstSeed + static_cast<std::uint32_t>(i);
            pending.push_back({style, seed, options.out / "work" / (style + "-" + std::to_string(seed))});
        }
    }
    std::reverse(pending.begin(), pending.end());  // taken from the back, in the order listed
    // The report is of this sweep alone: runs left from an earlier one would join it unseen.
    {
        std::error_code error;
        fs::remove_all(options.out / "runs", error);
        fs::remove_all(options.out / "work", error);
    }
    const std::size_t total = pending.size();

    // Cleared before the handlers are set, so that a stop of an earlier sweep in this process
    // doesn't end this one at once.
    stopAsked = 0;
    const auto previousInt = std::signal(SIGINT, OnSweepStop);
    const auto previousTerm = std::signal(SIGTERM, OnSweepStop);
    const auto started = std::chrono::steady_clock::now();
    const auto wall = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };
    const bool tty = isatty(STDERR_FILENO) != 0;
    // Keyed by process id, because that is all waitpid tells about which run has ended.
    std::map<pid_t, Job> running;
    std::size_t done = 0;
    std::size_t failed = 0;
    if (options.progress) ShowProgress(tty, done, total, failed, 0);
    // Each round fills the free places, waits for one child to end and files its results, so runs
    // are recorded in the order they finish.
    while (!pending.empty() || !running.empty()) {
        while (!stopAsked && !pending.empty() && static_cast<int>(running.size()) < jobs) {
            Job job = pending.back();
            pending.pop_back();
            std::error_code error;
            fs::remove_all(job.work, error);
            fs::create_directories(job.work, error);
            const pid_t pid = Spawn(options, job, lastLevel);
            // A run that couldn't start still goes through SplitRun, so that its levels appear as
            // failed: "the run left no summary (exit status -1): could not start a process".
            // Nothing is put into running, as there is no child to wait for.
            if (pid < 0) {
                ++done;
                ++failed;
                SplitRun(job.work, {job.style, job.seed, -1, 0, "could not start a process"},
                         options.firstLevel, lastLevel, options.limitSeconds, options.out);
                continue;
            }
            running.emplace(pid, std::move(job));
        }
        // The jobs not yet started are given up, but total keeps its value, so the report shows
        // fewer runs done than asked.
        if (stopAsked) pending.clear();
        // The loop above can end with no child at all, after a stop or when no process could
        // start, and waiting would then only give an error.
        if (running.empty()) break;
        int status = 0;
        const pid_t pid = waitpid(-1, &status, 0);
        if (pid < 0) {
            // A signal interrupted the wait; going round again lets the stop flag be seen and the
            // remaining children be waited for.
            if (errno == EINTR) continue;
            break;
        }
        const auto found = running.find(pid);
        // The wait takes any child of this process, so one that the sweep didn't start is passed
        // over.
        if (found == running.end()) continue;
        const Job job = found->second;
        running.erase(found);
        // A child either exited or was killed: the exit status is -1 for a killed one and the
        // signal is 0 for one that exited. SplitRun relies on that 0.
        RunOutcome outcome{job.style, job.seed, WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                           WIFSIGNALED(status) ? WTERMSIG(status) : 0, ReadTail(job.work / "stderr.txt", 3)};
        if (SplitRun(job.work, outcome, options.firstLevel, lastLevel, options.limitSeconds, options.out))
            ++failed;
        // The save is only the run's scratch; its trace and summary are what the sweep keeps.
        std::error_code error;
        fs::remove(job.work / "save.db", error);
        fs::remove(job.work / "save.db.bak", error);
        ++done;
        if (options.progress) ShowProgress(tty, done, total, failed, wall());
    }
    if (options.progress && tty) std::fprintf(stderr, "\n");
    // Put back before the report is written, so that a signal from here on acts as it did before
    // the sweep.
    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);

    // Page picks its sentence by the member "seeds" and reads most of the others by name. Here
    // "runsFailed" counts processes, while the page's own totals count levels.
    Json about = {{"seeds", options.seeds},
                  {"firstSeed", options.firstSeed},
                  {"styles", options.styles},
                  {"levels", {options.firstLevel, lastLevel}},
                  {"jobs", jobs},
                  {"limitSecondsPerLevel", options.limitSeconds},
                  {"runsAsked", total},
                  {"runsDone", done},
                  {"runsFailed", failed},
                  {"wallSeconds", wall()},
                  {"stopped", stopAsked != 0}};
    // Reads the results back from disk rather than keeping them in memory, so a stopped sweep
    // reports the runs it has and a merge goes the same way.
    const int written = WriteReport(ReadRuns(options.out), options.out, std::move(about));
    if (failed > 0)
        std::fprintf(stderr, "sugarworks balance: %zu of %zu runs failed (see the report)\n", failed, total);
    return written != 0 || failed > 0 || stopAsked ? 1 : 0;
}

// Nothing is written if any of the directories lacks a runs folder. Where two hold the same run,
// the one listed first wins, so the order of the arguments matters.
int MergeSweeps(const std::vector<fs::path>& dirs, const fs::path& out) {
    std::vector<LevelRun> runs;
    // Remembers for each run the directory it was first found in, so that the message about a
    // duplicate can name both.
    std::map<std::string, fs::path> seen;
    for (const fs::path& dir : dirs) {
        if (!fs::is_directory(dir / "runs")) {
            std::fprintf(stderr, "sugarworks balance: %s has no runs/ folder\n", dir.c_str());
            return 1;
        }
        for (LevelRun& run : ReadRuns(dir)) {
            const std::string key =
                std::to_string(run.level) + "-" + run.style + "-" + std::to_string(run.seed);
            // The same seed twice is a job array given overlapping seeds: counted once.
            if (const auto [at, fresh] = seen.emplace(key, dir); !fresh) {
                std::fprintf(stderr, "sugarworks balance: %s is in %s and %s; the second is left out\n",
                             key.c_str(), at->second.c_str(), dir.c_str());
                continue;
            }
            // The list from ReadRuns is a temporary of this loop, so the run with its trace can be
            // moved out rather than copied.
            runs.push_back(std::move(run));
        }
    }
    Json sources = Json::array();
    for (const fs::path& dir : dirs)
        sources.push_back(dir.string());
    return WriteReport(runs, out, {{"mergedFrom", std::move(sources)}});
}

}  // namespace sw::app::balance
