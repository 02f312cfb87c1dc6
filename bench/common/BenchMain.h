#pragma once
// The one main() of every benchmark program: Google Benchmark's run, then the program's closing
// summary, then its figures. A figure is one line "name value unit" (no spaces inside name or
// unit) under a line "figures:", the form scripts/bench reads; everything else a program prints
// is for people.
//
//   const sw::bench::Summary summary([](const sw::bench::Results& results) {
//       sw::bench::Figure("level1.step", results.CpuMicros("BM_Step"), "us");
//   });

#include <functional>
#include <string>
#include <vector>

namespace sw::bench {

// What the benchmarks of this run measured, by function name (the benchmark's name before any
// "/arguments"), over every repetition and argument of it.
class Results {
  public:
    // Microseconds per iteration of wall or CPU time; negative when the benchmark did not run
    // (filtered out, or it failed).
    [[nodiscard]] double RealMicros(const std::string& name) const;
    [[nodiscard]] double CpuMicros(const std::string& name) const;
    // A counter as its run reported it (the last run of that full name, arguments included);
    // NaN when absent.
    [[nodiscard]] double Counter(const std::string& runName, const std::string& counter) const;

    struct Totals {
        double realSeconds = 0;
        double cpuSeconds = 0;
        double iterations = 0;
    };
    void Add(const std::string& name, const Totals& run);
    void SetCounter(const std::string& runName, const std::string& counter, double value);

  private:
    [[nodiscard]] const Totals* Find(const std::string& name) const;
    struct Entry {
        std::string name;
        Totals totals;
    };
    struct CounterEntry {
        std::string runName;
        std::string counter;
        double value;
    };
    std::vector<Entry> entries_;
    std::vector<CounterEntry> counters_;
};

// One figure for scripts/bench; printed after the summary, in the order given.
void Figure(const std::string& name, double value, const std::string& unit);

// The program's closing summary, run once the benchmarks are done. One per program.
class Summary {
  public:
    explicit Summary(std::function<void(const Results&)> summary);
};

}  // namespace sw::bench
