/*
 * Runs a program's benchmarks and prints the usual console table, then the program's closing
 * summary, then its figures. A Summary object registers the closing function, normally before main
 * starts. While the benchmarks run, the reporter adds each usable run to a Results, which main
 * passes to that function afterwards. Figures are held in a list until the function has returned,
 * so they come out together at the end.
 */
#include "bench/common/BenchMain.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

namespace sw::bench {
namespace {

struct FigureLine {
    std::string name;
    double value;
    std::string unit;
};

std::vector<FigureLine>& Figures() {
    static std::vector<FigureLine> figures;
    return figures;
}

// A function-local static is built at first use, so a Summary constructed in another source file
// before main can store into it, whatever order the files' statics are initialised in.
std::function<void(const Results&)>& TheSummary() {
    static std::function<void(const Results&)> summary;
    return summary;
}

// Keeps what each run measured for the summary, and shows the usual console table.
class RecordingReporter : public benchmark::ConsoleReporter {
  public:
    explicit RecordingReporter(Results& results) : results_(results) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations == 0) continue;
            // Iterations add up; with --benchmark_report_aggregates_only only the means come.
            const bool mean = run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean";
            if (run.run_type != Run::RT_Iteration && !mean) continue;
            results_.Add(run.run_name.function_name,
                         {run.real_accumulated_time, run.cpu_accumulated_time, static_cast<double>(run.iterations)});
            // Times are pooled by function name, but counters keep the full run name, so that
            // values for different arguments, say /60 and /230, don't overwrite each other.
            for (const auto& [counter, value] : run.counters)
                results_.SetCounter(run.benchmark_name(), counter, value.value);
        }
        // This override replaces the base class's printing, so the table appears only because of
        // this call.
        ConsoleReporter::ReportRuns(runs);
    }

  private:
    Results& results_;
};

}  // namespace

void Results::Add(const std::string& name, const Totals& run) {
    for (Entry& entry : entries_) {
        if (entry.name != name) continue;
        entry.totals.realSeconds += run.realSeconds;
        entry.totals.cpuSeconds += run.cpuSeconds;
        entry.totals.iterations += run.iterations;
        return;
    }
    entries_.push_back({name, run});
}

void Results::SetCounter(const std::string& runName, const std::string& counter, double value) {
    for (CounterEntry& entry : counters_) {
        if (entry.runName == runName && entry.counter == counter) {
            entry.value = value;
            return;
        }
    }
    counters_.push_back({runName, counter, value});
}

const Results::Totals* Results::Find(const std::string& name) const {
    for (const Entry& entry : entries_) {
        if (entry.name == name && entry.totals.iterations > 0) return &entry.totals;
    }
    return nullptr;
}

double Results::RealMicros(const std::string& name) const {
    const Totals* totals = Find(name);
    return totals ? totals->realSeconds / totals->iterations * 1e6 : -1;
}

double Results::CpuMicros(const std::string& name) const {
    const Totals* totals = Find(name);
    return totals ? totals->cpuSeconds / totals->iterations * 1e6 : -1;
}

double Results::Counter(const std::string& runName, const std::string& counter) const {
    for (const CounterEntry& entry : counters_) {
        if (entry.runName == runName && entry.counter == counter) return entry.value;
    }
    // A counter may hold any number, negative ones included, so NaN marks absence; arithmetic
    // keeps it NaN.
    return std::numeric_limits<double>::quiet_NaN();
}

void Figure(const std::string& name, double value, const std::string& unit) {
    Figures().push_back({name, value, unit});
}

Summary::Summary(std::function<void(const Results&)> summary) {
    TheSummary() = std::move(summary);
}

}  // namespace sw::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    sw::bench::Results results;
    sw::bench::RecordingReporter reporter(results);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Calling an empty std::function throws, so a program without a Summary skips this. It comes
    // before the figures are printed because it may add some.
    if (sw::bench::TheSummary()) sw::bench::TheSummary()(results);
    const auto& figures = sw::bench::Figures();
    if (!figures.empty()) {
        std::printf("\nfigures:\n");
        for (const auto& figure : figures) {
            // A figure that could not be measured says so rather than printing a number.
            if (std::isfinite(figure.value)) {
                std::printf("%s %.6g %s\n", figure.name.c_str(), figure.value, figure.unit.c_str());
            } else {
                std::printf("%s missing %s\n", figure.name.c_str(), figure.unit.c_str());
            }
        }
    }
    std::fflush(stdout);
    return 0;
}
