// How fast the headless runner plays the first level: the autopilot plays it from a fresh save for
// N simulated seconds at the default step (1/60 s), on one core. The counter "simPerWall" is
// simulated seconds per wall second (the goal is at least 300 in a release build).
//
// Baseline: the same level for the same time with nobody playing (the character stands, the
// facilities idle), measured in the same run; the closing summary prints both speeds and the
// share the playing costs.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "bench/common/BenchMain.h"
#include "bench/common/HeadlessRun.h"

namespace {

struct Speed {
    double sim = 0;
    double wall = 0;
};
std::map<std::string, std::map<int, Speed>> speeds;

// Plays one run on a save file of its own and returns its summary's simulated and wall seconds.
Speed RunOnce(bool autopilot, double seconds) {
    Speed speed;
    if (const auto summary = sw::bench::RunFirstLevel("autopilot", autopilot, seconds)) {
        speed.sim = (*summary)["simSeconds"].get<double>();
        speed.wall = (*summary)["wallSeconds"].get<double>();
    }
    return speed;
}

void Play(benchmark::State& state, bool autopilot, const char* name) {
    const double seconds = static_cast<double>(state.range(0));
    Speed total;
    for (auto _ : state) {
        const Speed speed = RunOnce(autopilot, seconds);
        if (speed.wall <= 0) {
            state.SkipWithError("the run failed");
            return;
        }
        total.sim += speed.sim;
        total.wall += speed.wall;
    }
    state.counters["simPerWall"] = total.wall > 0 ? total.sim / total.wall : 0;
    speeds[name][static_cast<int>(seconds)] = total;
}

void BM_AutopilotLevelOne(benchmark::State& state) {
    Play(state, true, "autopilot");
}
void BM_IdleLevelOne(benchmark::State& state) {
    Play(state, false, "idle");
}

// 60 s is the tutorial's start; 230 s is close to the whole first level.
BENCHMARK(BM_IdleLevelOne)->Arg(60)->Arg(230)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AutopilotLevelOne)->Arg(60)->Arg(230)->Unit(benchmark::kMillisecond)->Iterations(3);

const sw::bench::Summary summary([](const sw::bench::Results&) {
    std::printf("\n%-10s %14s %14s %10s\n", "sim s", "idle sim/wall", "played sim/wall", "played/idle");
    for (const auto& [seconds, played] : speeds["autopilot"]) {
        const Speed idle = speeds["idle"][seconds];
        const double idleSpeed = idle.wall > 0 ? idle.sim / idle.wall : 0;
        const double playedSpeed = played.wall > 0 ? played.sim / played.wall : 0;
        std::printf("%-10d %14.0f %14.0f %10.2f\n", seconds, idleSpeed, playedSpeed,
                    idleSpeed > 0 ? playedSpeed / idleSpeed : 0);
        const std::string length = std::to_string(seconds) + "s";
        sw::bench::Figure("level1.played." + length, playedSpeed, "sim_s_per_wall_s");
        sw::bench::Figure("level1.idle." + length, idleSpeed, "sim_s_per_wall_s");
    }
});

}  // namespace
