// How many scene objects the game makes as it plays: the autopilot plays the first level from a
// fresh save, and the counter "objectsCreated" is the number of scene objects every world of the
// process made during the run (the level's load included). Goods, customers and their products
// come from object pools and a flight keeps its points for the next one, so once the piles, the
// stack and the pools have their fill the count grows mostly by level loads (the first level ends
// at about two minutes) and the warm-up of the next level.
//
// A run is repeatable (seed 1, a fixed start time), so the first k minutes of a longer run are a
// run of k minutes: the closing summary takes the differences between runs of 1, 2, ... minutes
// as the objects made in each simulated minute, before and after the warm-up.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "bench/common/BenchMain.h"
#include "bench/common/HeadlessRun.h"
#include "platform/core/World.h"

namespace {

struct Count {
    double objects = 0;
    double simSeconds = 0;
};
std::map<int, Count> counts;  // by minutes played

Count RunMinutes(int minutes) {
    Count count;
    const std::uint64_t before = sw::platform::World::ObjectsCreated();
    if (const auto summary = sw::bench::RunFirstLevel("objects", true, 60.0 * minutes)) {
        count.objects = static_cast<double>(sw::platform::World::ObjectsCreated() - before);
        count.simSeconds = (*summary)["simSeconds"].get<double>();
    }
    return count;
}

void BM_ObjectsCreatedLevelOne(benchmark::State& state) {
    const int minutes = static_cast<int>(state.range(0));
    Count count;
    for (auto _ : state) {
        count = RunMinutes(minutes);
        if (count.simSeconds <= 0) {
            state.SkipWithError("the run failed");
            return;
        }
    }
    state.counters["objectsCreated"] = count.objects;
    counts[minutes] = count;
}

BENCHMARK(BM_ObjectsCreatedLevelOne)->DenseRange(1, 6)->Unit(benchmark::kMillisecond)->Iterations(1);

const sw::bench::Summary summary([](const sw::bench::Results&) {
    std::printf("\n%-8s %16s %18s\n", "minute", "objects made", "objects a minute");
    double previous = 0;
    for (const auto& [minute, count] : counts) {
        std::printf("%-8d %16.0f %18.0f\n", minute, count.objects, count.objects - previous);
        sw::bench::Figure("level1.objects.minute" + std::to_string(minute), count.objects - previous, "objects");
        previous = count.objects;
    }
});

}  // namespace
