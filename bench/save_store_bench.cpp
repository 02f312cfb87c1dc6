// The save store against the simplest durable alternative, measured in the same run: the whole
// save as one JSON file, written to a temporary file, fsync'ed and renamed over the old one.
//
//   full save    a level's worth of keys (30 facilities, the wallet, abilities, level index, level
//                sequence, tutorial, materials: 40 keys) in one transaction
//   single save  one facility's record, as after an upgrade payment; the JSON file has to be
//                rewritten whole for it
//
// Targets: the single save at least 10x cheaper than its baseline, the full save no dearer than
// its baseline. The closing summary prints the ratios. Times are wall-clock: most of the
// baseline's cost is waiting for fsync, which CPU time would not show.
//
// Then a run of 100,000 single saves on a store opened as the game opens it, with a quiet moment
// (the game's periodic save, which folds a long journal in) after every QUIET_EVERY saves: each
// save's time includes the checkpoint that followed it, if any. It ends with one figure a line,
// "save.<name> <value>", for scripts:
//   save.single.store_us          mean single save, checkpoints included
//   save.single.json_rewrite_us   mean rewrite of the JSON file with fsync and rename
//   save.single.ratio             how many times cheaper the store is (goal >= 50)
//   save.single.p50_us / p99_us / max_us   over the 100,000 saves (goal p99 <= 100)
//   save.checkpoint.count / worst_us       the checkpoints made, and the longest
//
// The files go to $SW_BENCH_DIR, else the temporary folder; fsync on tmpfs costs nothing, so run
// it on a real disk (the summary names the filesystem).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/save/SaveService.h"
#include "platform/save/SaveStore.h"

namespace {

using sw::platform::SaveService;
using sw::platform::SaveStore;
using sw::platform::SaveStoreOptions;
using json = nlohmann::json;
namespace fs = std::filesystem;

constexpr int FACILITIES = 30;

std::string Guid(int i) {
    char text[40];
    std::snprintf(text, sizeof text, "%08x-1b2c-4d3e-8f40-%012x", 0x5a5a0000u + static_cast<unsigned>(i),
                  0xabcdefu + static_cast<unsigned>(i));
    return text;
}

json Facility(int i, int tick) {
    return {{"mainData",
             {{"level", i % 7},
              {"timestamp", 1'700'000'000 + tick},
              {"creationDate", 1'690'000'000 + i},
              {"rawMatAmount", (tick * 3 + i) % 40},
              {"rawMatAmountMax", 40},
              {"rawMatAmountPerCycle", 2},
              {"productAmount", (tick + i) % 20},
              {"productAmountMax", 20},
              {"productAmountPerCycle", 1},
              {"productionCycle", 1.5 + 0.25 * (i % 4)},
              {"upgradeReqAmount", 250 + 10 * i}}}};
}

// The keys one game-manager save writes on a level of 30 facilities.
std::vector<std::pair<std::string, json>> LevelSave(int tick) {
    const std::string level = Guid(1000);
    std::vector<std::pair<std::string, json>> entries;
    entries.emplace_back("PlayerRes/" + level, json{{"Coin", 1200 + tick},
                                                    {"CoinStack", 3},
                                                    {"Donut", 14},
                                                    {"Donut01", 2},
                                                    {"RawMat", 40},
                                                    {"RawSugar", 18},
                                                    {"RawMilk", 9},
                                                    {"Candy", 5}});
    for (int i = 0; i < FACILITIES; ++i)
        entries.emplace_back("Facility/" + Guid(i), Facility(i, tick));
    entries.emplace_back("PlayerAbilities/FARMTOOL", 2);
    entries.emplace_back("PlayerAbilities/MOVEMENT", 3);
    entries.emplace_back("PlayerAbilities/STACKCOUNT", 1);
    entries.emplace_back("GameLauncher/LevelIndex", 1);
    entries.emplace_back("LevelSequence/" + level, json{{"isFirstTimeEnteringLevel", false}});
    entries.emplace_back("Tutorial/" + level, 9);
    for (int i = 0; i < 3; ++i)
        entries.emplace_back("RandomMat/" + Guid(2000 + i), i);
    return entries;
}

fs::path BenchFolder() {
    const char* chosen = std::getenv("SW_BENCH_DIR");
    const fs::path base = chosen && *chosen ? fs::path(chosen) : fs::temp_directory_path();
    fs::path folder = base / ("sw-save-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    return folder;
}

const fs::path& Folder() {
    static const fs::path folder = BenchFolder();
    return folder;
}

std::string FilesystemName(const fs::path& folder) {
    struct statfs info {};
    if (statfs(folder.c_str(), &info) != 0) return "unknown";
    switch (static_cast<unsigned long>(info.f_type)) {
        case 0xEF53:
            return "ext4";
        case 0x01021994:
            return "tmpfs (fsync is free here: the baseline looks cheaper than on a disk)";
        case 0x58465342:
            return "xfs";
        case 0x9123683E:
            return "btrfs";
        case 0x794c7630:
            return "overlayfs";
        case 0xF2F52010:
            return "f2fs";
        default: {
            char hex[32];
            std::snprintf(hex, sizeof hex, "0x%lx", static_cast<unsigned long>(info.f_type));
            return hex;
        }
    }
}

// A fresh store holding one full save already, as in a game that has been played a while.
std::unique_ptr<SaveStore> OpenStore(const std::string& name, const SaveStoreOptions& options) {
    const fs::path file = Folder() / name;
    for (const char* suffix : {"", "-wal", "-shm", ".bak", ".lock"})
        fs::remove(file.string() + suffix);
    auto store = SaveStore::Open(file, options);
    {
        SaveStore::Batch batch(*store);
        for (const auto& [key, value] : LevelSave(0))
            store->SaveJson(key, value);
    }
    return store;
}

// The baseline: the whole save as one JSON document, replaced atomically.
bool WriteJsonFile(const fs::path& file, const json& document) {
    const std::string text = document.dump();
    const fs::path temporary = file.string() + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    return ok && std::rename(temporary.c_str(), file.c_str()) == 0;
}

json Document(const std::vector<std::pair<std::string, json>>& entries) {
    json document = json::object();
    for (const auto& [key, value] : entries)
        document[key] = value;
    return document;
}

void StoreFullSave(benchmark::State& state, SaveStoreOptions options) {
    auto store = OpenStore("full.db", options);
    auto entries = LevelSave(0);
    int tick = 0;
    for (auto _ : state) {
        ++tick;
        entries[1].second["mainData"]["timestamp"] = 1'700'000'000 + tick;
        entries[0].second["Coin"] = tick;
        SaveStore::Batch batch(*store);
        for (const auto& [key, value] : entries)
            store->SaveJson(key, value);
        if (!batch.Commit()) state.SkipWithError("commit failed");
    }
    state.counters["keys"] = static_cast<double>(entries.size());
}

void StoreSingleSave(benchmark::State& state, SaveStoreOptions options) {
    auto store = OpenStore("single.db", options);
    const std::string key = "Facility/" + Guid(7);
    json facility = Facility(7, 0);
    int tick = 0;
    for (auto _ : state) {
        facility["mainData"]["rawMatAmount"] = ++tick % 40;
        if (!store->SaveJson(key, facility)) state.SkipWithError("save failed");
    }
}

// As the game opens its save: locked, and so held exclusively.
SaveStoreOptions GameOptions(bool syncEveryCommit = false) {
    SaveStoreOptions options = SaveService::GameOptions();
    options.syncEveryCommit = syncEveryCommit;
    return options;
}

void BM_StoreFullSave(benchmark::State& state) {
    StoreFullSave(state, GameOptions());
}
void BM_StoreSingleSave(benchmark::State& state) {
    StoreSingleSave(state, GameOptions());
}
void BM_StoreFullSave_SyncEveryCommit(benchmark::State& state) {
    StoreFullSave(state, GameOptions(true));
}
void BM_StoreSingleSave_SyncEveryCommit(benchmark::State& state) {
    StoreSingleSave(state, GameOptions(true));
}

void BM_JsonFileFullSave(benchmark::State& state) {
    const fs::path file = Folder() / "full.json";
    auto entries = LevelSave(0);
    int tick = 0;
    for (auto _ : state) {
        ++tick;
        entries[1].second["mainData"]["timestamp"] = 1'700'000'000 + tick;
        entries[0].second["Coin"] = tick;
        // The game hands over its 40 values; the file needs them as one document.
        if (!WriteJsonFile(file, Document(entries))) state.SkipWithError("write failed");
    }
}

void BM_JsonFileSingleSave(benchmark::State& state) {
    const fs::path file = Folder() / "single.json";
    json document = Document(LevelSave(0));
    const std::string key = "Facility/" + Guid(7);
    int tick = 0;
    for (auto _ : state) {
        document[key]["mainData"]["rawMatAmount"] = ++tick % 40;
        if (!WriteJsonFile(file, document)) state.SkipWithError("write failed");
    }
}

BENCHMARK(BM_JsonFileFullSave)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreFullSave)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JsonFileSingleSave)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreSingleSave)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreFullSave_SyncEveryCommit)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreSingleSave_SyncEveryCommit)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's mean wall time per iteration for the closing summary.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations == 0) continue;
            // Single runs add up; with --benchmark_report_aggregates_only only the means come.
            const bool mean = run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean";
            if (run.run_type != Run::RT_Iteration && !mean) continue;
            auto& [seconds, iterations] = (mean ? means_ : totals_)[run.run_name.function_name];
            seconds += run.real_accumulated_time;
            iterations += static_cast<double>(run.iterations);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Microseconds per iteration, or a negative number when the benchmark did not run.
    [[nodiscard]] double Micros(const std::string& name) const {
        for (const auto* source : {&totals_, &means_}) {
            const auto found = source->find(name);
            if (found != source->end()) return found->second.first / found->second.second * 1e6;
        }
        return -1;
    }

  private:
    std::map<std::string, std::pair<double, double>> totals_;
    std::map<std::string, std::pair<double, double>> means_;
};

void PrintSummary(const RatioReporter& reporter) {
    std::printf("\nsummary (wall time per save, on %s at %s):\n", FilesystemName(Folder()).c_str(),
                Folder().c_str());
    struct Pair {
        const char* what;
        const char* store;
        const char* baseline;
        double target;  // how many times cheaper than the baseline the store must be
    };
    const Pair pairs[] = {
        {"full save", "BM_StoreFullSave", "BM_JsonFileFullSave", 1.0},
        {"single save", "BM_StoreSingleSave", "BM_JsonFileSingleSave", 10.0},
        {"full save, sync every commit", "BM_StoreFullSave_SyncEveryCommit", "BM_JsonFileFullSave", 0},
        {"single save, sync every commit", "BM_StoreSingleSave_SyncEveryCommit", "BM_JsonFileSingleSave", 0},
    };
    for (const Pair& pair : pairs) {
        const double store = reporter.Micros(pair.store);
        const double baseline = reporter.Micros(pair.baseline);
        if (store <= 0 || baseline <= 0) continue;
        const double cheaper = baseline / store;
        if (pair.target > 0) {
            std::printf("  %-32s store %9.2f us  JSON file %9.2f us  %6.2fx cheaper (target >= %gx): %s\n",
                        pair.what, store, baseline, cheaper, pair.target,
                        cheaper >= pair.target ? "met" : "NOT MET");
        } else {
            std::printf("  %-32s store %9.2f us  JSON file %9.2f us  %6.2fx cheaper (for comparison)\n",
                        pair.what, store, baseline, cheaper);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Latency of single saves, checkpoints included

constexpr int LATENCY_SAVES = 100'000;
// The game saves a facility at each payment and comes to a quiet moment every 3 s of play; a
// save every frame for 3 s at 60 frames a second is the busiest it gets.
constexpr int QUIET_EVERY = 180;
constexpr int JSON_REWRITES = 2'000;

using Micros = std::chrono::duration<double, std::micro>;

// What the game does at its periodic save's quiet moment.
void QuietMoment(SaveStore& store) {
    store.CheckpointIfLarge();
}

std::size_t CheckpointsOf(const SaveStore& store) {
    return store.Checkpoints();
}

double Percentile(std::vector<double> sorted, double fraction) {
    std::sort(sorted.begin(), sorted.end());
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(at, sorted.size() - 1)];
}

void PrintLatencyFigures() {
    using Clock = std::chrono::steady_clock;
    auto store = OpenStore("latency.db", GameOptions());
    const std::string key = "Facility/" + Guid(7);
    json facility = Facility(7, 0);
    std::vector<double> saves;
    saves.reserve(LATENCY_SAVES);
    double worstCheckpoint = 0;
    std::size_t failed = 0;
    for (int i = 0; i < LATENCY_SAVES; ++i) {
        facility["mainData"]["rawMatAmount"] = i % 40;
        facility["mainData"]["timestamp"] = 1'700'000'000 + i;
        const auto start = Clock::now();
        if (!store->SaveJson(key, facility)) ++failed;
        const auto saved = Clock::now();
        const std::size_t before = CheckpointsOf(*store);
        if (i % QUIET_EVERY == QUIET_EVERY - 1) QuietMoment(*store);
        const auto end = Clock::now();
        if (CheckpointsOf(*store) != before) worstCheckpoint = std::max(worstCheckpoint, Micros(end - saved).count());
        saves.push_back(Micros(end - start).count());
    }
    const std::size_t checkpoints = CheckpointsOf(*store);
    store.reset();

    const fs::path file = Folder() / "latency.json";
    json document = Document(LevelSave(0));
    double rewrites = 0;
    for (int i = 0; i < JSON_REWRITES; ++i) {
        document[key]["mainData"]["rawMatAmount"] = i % 40;
        const auto start = Clock::now();
        if (!WriteJsonFile(file, document)) ++failed;
        rewrites += Micros(Clock::now() - start).count();
    }

    double total = 0;
    for (double s : saves)
        total += s;
    const double mean = total / static_cast<double>(saves.size());
    const double json = rewrites / JSON_REWRITES;
    std::printf("\nsingle facility saves on a game's store, %d saves, a quiet moment every %d:\n", LATENCY_SAVES,
                QUIET_EVERY);
    std::printf("save.single.store_us %.3f\n", mean);
    std::printf("save.single.json_rewrite_us %.3f\n", json);
    std::printf("save.single.ratio %.1f\n", json / mean);
    std::printf("save.single.p50_us %.3f\n", Percentile(saves, 0.50));
    std::printf("save.single.p99_us %.3f\n", Percentile(saves, 0.99));
    std::printf("save.single.max_us %.3f\n", *std::max_element(saves.begin(), saves.end()));
    std::printf("save.checkpoint.count %zu\n", checkpoints);
    std::printf("save.checkpoint.worst_us %.3f\n", worstCheckpoint);
    if (failed > 0) std::printf("save.failed %zu\n", failed);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintSummary(reporter);
    PrintLatencyFigures();
    std::error_code ec;
    fs::remove_all(Folder(), ec);
    return 0;
}
