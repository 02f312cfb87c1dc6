/*
 * Reads recorded runs of levels from disk and condenses them into one JSON report, grouped by
 * level and play style. ReadRuns turns each run directory into a LevelRun and settles whether it
 * failed; Figures groups those runs and hands each group to StyleFigures. There FactsOf boils each
 * usable trace down to milestones, series and counts, which are merged across runs through
 * SpreadOf and Timeline. FactsOf relies on ReadLevelRun having kept nothing but JSON objects in a
 * trace.
 */
#include "app/balance/BalanceFigures.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>

namespace sw::app::balance {
namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

constexpr const char* STATES[] = {"working", "starved", "blocked", "idle"};

// Needs ascending input and interpolates between the two nearest values. For {10, 20, 40} and q =
// 0.9 the position is 0.9 * 2 = 1.8, so the result is 20 + (40 - 20) * 0.8 = 36.
double Quantile(const std::vector<double>& sorted, double q) {
    if (sorted.empty()) return 0;
    const double at = q * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(at));
    // At q = 1, or with a single value, there is no next element; the cap keeps the index in
    // range.
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (sorted[above] - sorted[below]) * (at - static_cast<double>(below));
}

// Tenths of a second are as fine as a balance question gets.
double Round(double value) {
    return std::round(value * 10) / 10;
}

// What one run of a level shows, read from its trace.
struct RunFacts {
    double start = 0;
    double end = 0;                                          // the last line's time
    std::vector<std::pair<std::string, double>> milestones;  // name, seconds into the level
    std::vector<std::pair<double, double>> coins;            // seconds into the level, coins
    std::map<std::string, std::vector<std::pair<double, double>>> queues;
    // Per facility, samples in each state; the level's sample count.
    std::map<std::string, std::map<std::string, std::size_t>> states;
    std::size_t samples = 0;
    double longestWithoutPayment = 0;
    std::map<std::string, std::pair<std::string, std::string>> trade;  // name -> consumes, makes
};

RunFacts FactsOf(const LevelRun& run) {
    RunFacts facts;
    if (run.trace.empty()) return facts;
    facts.start = run.trace.front().value("t", 0.0);
    // Indexing a const Json with a key it lacks is undefined, so contains is asked before each
    // such access.
    if (const Json& first = run.trace.front();
        first.contains("facilities") && first["facilities"].is_array()) {
        for (const Json& f : first["facilities"])
            facts.trade[f.value("name", "")] = {f.value("consumes", ""), f.value("makes", "")};
    }
    bool firstUpgrade = false;
    bool firstPurchase = false;
    double lastPayment = 0;  // seconds into the level
    for (const Json& line : run.trace) {
        const std::string event = line.value("event", "");
        const double t = line.value("t", 0.0) - facts.start;
        facts.end = t;
        const std::string facility = line.value("facility", "");
        // Research steps are upgrades of the station (they raise the stack and the walking
        // speed): the first purchase of either kind is a milestone of its own.
        if ((event == "upgrade" || event == "research") && !firstPurchase) {
            // Entered before the event's own milestones, so one upgrade line can add three at the
            // same time: first purchase, first upgrade and the new level.
            facts.milestones.emplace_back("first purchase", t);
            firstPurchase = true;
        }
        if (event == "payment") {
            // lastPayment starts at 0, so the wait for the first payment is a gap too. Payments at
            // 5, 30 and 42 seconds give gaps of 5, 25 and 12, and 25 is kept.
            facts.longestWithoutPayment = std::max(facts.longestWithoutPayment, t - lastPayment);
            lastPayment = t;
        } else if (event == "upgrade") {
            if (!firstUpgrade) facts.milestones.emplace_back("first upgrade", t);
            firstUpgrade = true;
            // The number is raised by one for the name: level 1 on an upgrade line becomes "level
            // 2". Research steps below use theirs as it stands.
            facts.milestones.emplace_back(facility + " level " + std::to_string(line.value("level", 0) + 1),
                                          t);
        } else if (event == "research") {
            facts.milestones.emplace_back("research step " + std::to_string(line.value("level", 0)), t);
        } else if (event == "unlock") {
            facts.milestones.emplace_back(facility + " opens", t);
        } else if (event == "chest-emptied") {
            facts.milestones.emplace_back("chest emptied", t);
        } else if (event == "door-paid") {
            facts.milestones.emplace_back("door paid", t);
            facts.longestWithoutPayment = std::max(facts.longestWithoutPayment, t - lastPayment);
            lastPayment = t;
        } else if (event == "sample") {
            ++facts.samples;
            if (line.contains("wallet") && line["wallet"].is_object())
                facts.coins.emplace_back(t, line["wallet"].value("Coin", 0));
            // The sample is already counted, so one without facilities still adds to the total
            // that StyleFigures divides by.
            if (!line.contains("facilities") || !line["facilities"].is_object()) continue;
            for (const auto& [name, f] : line["facilities"].items()) {
                facts.states[name][f.value("state", "idle")] += 1;
                if (f.contains("queue")) facts.queues[name].emplace_back(t, f.value("queue", 0));
            }
        }
    }
    return facts;
}

// One value a second (the last sample in each second of the level), so that runs line up.
std::map<int, double> BySecond(const std::vector<std::pair<double, double>>& series) {
    // Samples at 3.2 and 3.9 share key 3, and the later one overwrites the earlier.
    std::map<int, double> seconds;
    for (const auto& [t, value] : series)
        seconds[static_cast<int>(std::floor(t))] = value;
    return seconds;
}

Json SeriesJson(const std::vector<std::pair<double, double>>& series) {
    Json points = Json::array();
    for (const auto& [t, value] : series)
        points.push_back({Round(t), value});
    return points;
}

// Every run's line and, for each second, the median of the runs still in the level then.
Json Timeline(const std::vector<std::vector<std::pair<double, double>>>& runs) {
    Json lines = Json::array();
    std::map<int, std::vector<double>> atSecond;
    for (const auto& series : runs) {
        lines.push_back(SeriesJson(series));
        // A run adds at most one value per second, so it weighs the same however often it was
        // sampled. Coins of 10, 30 and 80 in one second give a median of 30; where the third run
        // has no sample, the other two give 20.
        for (const auto& [second, value] : BySecond(series))
            atSecond[second].push_back(value);
    }
    Json median = Json::array();
    for (auto& [second, values] : atSecond)
        median.push_back({second, SpreadOf(values).median});
    return {{"runs", std::move(lines)}, {"median", std::move(median)}};
}

// Rounds to the nearest whole percent: 0.375 becomes "38%".
std::string Percent(double share) {
    return std::to_string(static_cast<int>(std::lround(share * 100))) + "%";
}

// Merges the runs of one level and style. Each run counts towards "runs" whatever its status,
// while the figures come from those that did not fail and have a trace, unfinished ones included.
Json StyleFigures(int level, const std::vector<const LevelRun*>& runs) {
    std::vector<RunFacts> facts;
    Json failed = Json::array();
    Json unfinished = Json::array();
    std::size_t completed = 0;
    for (const LevelRun* run : runs) {
        if (run->status == COMPLETED) ++completed;
        const Json entry = {{"seed", run->seed}, {"problem", run->problem}};
        if (run->status == FAILED) failed.push_back(entry);
        if (run->status == UNFINISHED) unfinished.push_back(entry);
        // A failed run's trace may stop anywhere: it shows in the list, not in the figures.
        if (run->status != FAILED && !run->trace.empty()) facts.push_back(FactsOf(*run));
    }

    // Milestones in the order their medians come; each counts the runs that reached it.
    std::map<std::string, std::vector<double>> times;
    for (const RunFacts& f : facts) {
        // Only a run's first time for a name is kept, so a chest emptied three times adds one
        // value and the spread's n counts runs, not events.
        std::set<std::string> seen;
        for (const auto& [name, t] : f.milestones) {
            if (seen.insert(name).second) times[name].push_back(t);
        }
    }
    std::vector<std::pair<std::string, Spread>> milestones;
    for (auto& [name, values] : times)
        milestones.emplace_back(name, SpreadOf(values));
    std::sort(milestones.begin(), milestones.end(),
              [](const auto& a, const auto& b) { return a.second.median < b.second.median; });
    Json milestoneJson = Json::array();
    for (const auto& [name, spread] : milestones) {
        Json entry = SpreadJson(spread);
        entry["name"] = name;
        milestoneJson.push_back(std::move(entry));
    }

    std::vector<std::vector<std::pair<double, double>>> coins;
    std::map<std::string, std::vector<std::vector<std::pair<double, double>>>> queues;
    std::vector<double> gaps;
    std::size_t samples = 0;
    std::map<std::string, std::map<std::string, std::size_t>> states;
    std::map<std::string, std::pair<std::string, std::string>> trade;
    for (const RunFacts& f : facts) {
        coins.push_back(f.coins);
        for (const auto& [name, series] : f.queues)
            queues[name].push_back(series);
        gaps.push_back(f.longestWithoutPayment);
        samples += f.samples;
        for (const auto& [name, counts] : f.states) {
            // Counts are pooled over the runs before dividing, so a run with more samples weighs
            // more in the shares.
            for (const auto& [state, count] : counts)
                states[name][state] += count;
        }
        trade.insert(f.trade.begin(), f.trade.end());
    }

    // Shares of the level's time: a producer not yet open is "locked".
    Json stateJson = Json::object();
    std::string worst;
    double worstShare = 0;
    for (const auto& [name, counts] : states) {
        Json shares = Json::object();
        std::size_t open = 0;
        // With 200 samples, 120 working, 30 starved, 10 blocked and none idle, the shares are 0.6,
        // 0.15, 0.05 and 0. The remaining 40 samples make "locked" 0.2; a state name absent from
        // STATES would land there too.
        for (const char* state : STATES) {
            const auto found = counts.find(state);
            const std::size_t count = found == counts.end() ? 0 : found->second;
            open += count;
            shares[state] = samples ? static_cast<double>(count) / static_cast<double>(samples) : 0.0;
        }
        // The cap keeps the unsigned subtraction from wrapping round, and the test for zero
        // samples avoids dividing by zero.
        shares["locked"] =
            samples ? static_cast<double>(samples - std::min(open, samples)) / static_cast<double>(samples)
                    : 0.0;
        const auto& [consumes, makes] = trade[name];
        for (const char* state : {"starved", "blocked"}) {
            const double share = shares[state].get<double>();
            // On a tie the facility earlier by name stays, and starved goes before blocked. As
            // worstShare starts at 0, a level without any waiting leaves worst empty and the
            // report's bottleneck null.
            if (share <= worstShare) continue;
            worstShare = share;
            worst = "the " + FacilityWords(name) +
                    (std::string(state) == "starved" ? " waits for " + KindWords(consumes)
                                                     : " stands full of " + KindWords(makes)) +
                    " " + Percent(share) + " of level " + std::to_string(level);
        }
        // Moved out last, since the loop above still reads the shares.
        stateJson[name] = std::move(shares);
    }
    Json queueJson = Json::object();
    for (const auto& [name, series] : queues)
        queueJson[name] = Timeline(series);

    return {{"runs", runs.size()},
            {"completed", completed},
            {"failed", std::move(failed)},
            {"unfinished", std::move(unfinished)},
            {"milestones", std::move(milestoneJson)},
            {"longestWithoutPayment", SpreadJson(SpreadOf(gaps))},
            {"coins", Timeline(coins)},
            {"states", std::move(stateJson)},
            {"queues", std::move(queueJson)},
            {"bottleneck", worst.empty() ? Json(nullptr) : Json(worst)}};
}

}  // namespace

// Takes a copy so that it can sort without disturbing the caller's order. Without values, n is 0
// and the other fields keep their defaults.
Spread SpreadOf(std::vector<double> values) {
    Spread spread;
    spread.n = values.size();
    if (values.empty()) return spread;
    std::sort(values.begin(), values.end());
    spread.median = Quantile(values, 0.5);
    spread.p10 = Quantile(values, 0.1);
    spread.p90 = Quantile(values, 0.9);
    spread.min = values.front();
    spread.max = values.back();
    return spread;
}

Json SpreadJson(const Spread& s) {
    return {{"n", s.n},
            {"median", Round(s.median)},
            {"p10", Round(s.p10)},
            {"p90", Round(s.p90)},
            {"min", Round(s.min)},
            {"max", Round(s.max)}};
}

std::string KindWords(const std::string& kind) {
    static const std::map<std::string, std::string> WORDS = {
        {"RawSugar", "sugar"}, {"RawMilk", "milk"}, {"RawMat", "raw material"}, {"Lolipop01", "lollipops"},
        {"Candy", "candy"},    {"Donut", "donuts"}, {"Donut01", "donuts"},      {"Coin", "coins"},
    };
    const auto found = WORDS.find(kind);
    return found != WORDS.end() ? found->second : kind.empty() ? "its input" : kind;
}

// Puts a space before each capital except a leading one and lowers the case: "LolipopStand"
// becomes "lolipop stand", then "lollipop stand".
std::string FacilityWords(const std::string& name) {
    std::string words;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        // The casts matter: isupper and tolower are undefined for most negative values, which a
        // plain char may hold outside ASCII.
        if (std::isupper(static_cast<unsigned char>(c)) && i > 0) words += ' ';
        words += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // The scenes spell the sweet as the catalogue does.
    if (const auto at = words.find("lolipop"); at != std::string::npos) words.replace(at, 7, "lollipop");
    return words;
}

// The groups hold pointers into runs, so no trace is copied. The maps order levels by number and
// styles by name, while the flat run list keeps the order given.
Json Figures(const std::vector<LevelRun>& runs) {
    std::map<int, std::map<std::string, std::vector<const LevelRun*>>> grouped;
    Json runList = Json::array();
    for (const LevelRun& run : runs) {
        grouped[run.level][run.style].push_back(&run);
        runList.push_back({{"level", run.level},
                           {"style", run.style},
                           {"seed", run.seed},
                           {"status", run.status},
                           {"problem", run.problem}});
    }
    Json levels = Json::array();
    for (const auto& [level, styles] : grouped) {
        Json styleList = Json::array();
        for (const auto& [style, levelRuns] : styles) {
            Json figures = StyleFigures(level, levelRuns);
            figures["style"] = style;
            styleList.push_back(std::move(figures));
        }
        levels.push_back({{"level", level}, {"styles", std::move(styleList)}});
    }
    return {{"runs", std::move(runList)}, {"levels", std::move(levels)}};
}

LevelRun ReadLevelRun(const fs::path& dir) {
    LevelRun run;
    // Failed until the summary says otherwise, so the early return below needs to add no more than
    // the reason.
    run.status = FAILED;
    // The directory's name says which run it was, should its summary be missing.
    const std::string name = dir.filename().string();
    // Splits at the first and the last dash, so a style may itself contain dashes: "3-human-17" is
    // level 3, style human, seed 17. With fewer than two dashes the fields keep their defaults.
    if (const auto first = name.find('-'), last = name.rfind('-');
        first != std::string::npos && last > first) {
        run.level = std::atoi(name.substr(0, first).c_str());
        run.style = name.substr(first + 1, last - first - 1);
        run.seed = static_cast<std::uint32_t>(std::strtoul(name.substr(last + 1).c_str(), nullptr, 10));
    }
    std::ifstream summaryFile(dir / "summary.json");
    // With exceptions turned off, bad or missing input gives a discarded value, which the next
    // test catches.
    const Json summary = Json::parse(summaryFile, nullptr, false);
    if (!summaryFile || summary.is_discarded() || !summary.is_object()) {
        run.problem = "no readable summary.json in " + dir.string();
        return run;
    }
    // A key the summary lacks falls back to what the directory's name gave; a missing status
    // counts as failed.
    run.level = summary.value("level", run.level);
    run.style = summary.value("style", run.style);
    run.seed = summary.value("seed", run.seed);
    run.status = summary.value("status", FAILED);
    run.problem = summary.value("problem", "");
    std::ifstream traceFile(dir / "trace.jsonl");
    std::size_t lineNumber = 0;
    // Blank lines are not skipped: an empty line does not parse and ends the reading like any
    // other broken one.
    for (std::string line; std::getline(traceFile, line);) {
        ++lineNumber;
        Json parsed = Json::parse(line, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) {
            // A cut last line is what a killed run leaves; anything else is a broken trace.
            run.status = FAILED;
            run.problem = "trace.jsonl line " + std::to_string(lineNumber) + " is not JSON";
            break;
        }
        run.trace.push_back(std::move(parsed));
    }
    if (run.status != FAILED && (run.trace.empty() || run.trace.front().value("event", "") != "level")) {
        // An unfinished run may have no trace at all and keeps its status. A completed run without
        // one fails, and so does either kind whose first line is not the "level" event.
        run.status = run.trace.empty() && run.status == UNFINISHED ? UNFINISHED : FAILED;
        if (run.status == FAILED) run.problem = "trace.jsonl does not start with the level's load";
    }
    return run;
}

std::vector<LevelRun> ReadRuns(const fs::path& dir) {
    std::vector<fs::path> dirs;
    std::error_code error;
    // Given the error code, a missing runs directory yields an empty list instead of an exception.
    for (const fs::directory_entry& entry : fs::directory_iterator(dir / "runs", error)) {
        if (entry.is_directory()) dirs.push_back(entry.path());
    }
    // Directory order is unspecified, so sorting makes the report repeatable. It compares text:
    // "10-human-1" comes before "2-human-1".
    std::sort(dirs.begin(), dirs.end());
    std::vector<LevelRun> runs;
    for (const fs::path& run : dirs)
        runs.push_back(ReadLevelRun(run));
    return runs;
}

}  // namespace sw::app::balance
