// Costs of the tweening engine: the per-frame update per live tween (against a plain loop that
// only adds the frame time to as many structs), timer churn through one handle, and dispatch of
// one event to a full listener table. Allocations are counted through the global operator new.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "bench/common/BenchMain.h"
#include "platform/core/World.h"
#include "platform/tween_engine/TweenEngine.h"
#include "tween/TweenExt.h"

namespace {
std::atomic<long long> allocations{0};
}  // namespace

// The replacements below pair malloc with free throughout; GCC cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace sw;
using platform::TweenEngine;
using platform::TweenKind;
using platform::World;

constexpr float DT = 1.0f / 60.0f;

class Owner : public platform::Behaviour {};

// A world with `count` endless tweens: a third moves of scene objects, a third float value tweens
// with an update callback, a third repeating delayed calls.
struct Scene {
    World world;
    TweenEngine& engine = TweenEngine::Of(world);
    float sink = 0;

    explicit Scene(int count) {
        engine.Init(count + 16);
        platform::FrameTime time;
        time.deltaTime = DT;
        time.unscaledDeltaTime = DT;
        world.GetTime() = time;
        for (int i = 0; i < count; ++i) {
            switch (i % 3) {
                case 0: {
                    platform::SceneObject& object = world.CreateObject("mover");
                    engine.TransformTween(object, TweenKind::Position, {1, 2, 3}, 1000).SetLoopPingPong(-1);
                    break;
                }
                case 1:
                    engine.Value({}, 0.0f, 1.0f, 1000)
                        .SetEase(platform::TweenEase::InOutQuad)
                        .SetLoopPingPong(-1)
                        .SetOnUpdate([this](float v) { sink += v; });
                    break;
                default:
                    engine.DelayedCall({}, 1000, [this] { sink += 1; }).SetRepeat(-1);
                    break;
            }
        }
    }
};

struct Plain {
    float elapsed = 0;
    float duration = 1000;
};

void BM_EngineUpdate(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Scene scene(count);
    for (auto _ : state)
        scene.engine.Update();
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EngineUpdate)->Arg(400)->Arg(4000)->Arg(30000);

void BM_PlainLoop(benchmark::State& state) {
    std::vector<Plain> items(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        for (Plain& p : items)
            p.elapsed += DT;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainLoop)->Arg(400)->Arg(4000)->Arg(30000);

// A facility's transfer timer stored into the same handle every frame.
void BM_TimerChurn(benchmark::State& state) {
    World world;
    Owner& owner = world.CreateObject("owner").AddComponent<Owner>();
    tween::TweenID handle;
    int ticks = 0;
    const auto start = [&] {
        tween::TweenExt::setTweenId(
            tween::TweenExt::Every(owner, 0.04f, [&ticks] { ++ticks; }).SetOnCompleteOnStart(true), handle);
    };
    for (int i = 0; i < 1000; ++i)
        start();  // warm-up
    const long long before = allocations.load();
    for (auto _ : state)
        start();
    state.counters["allocs_per_start"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TimerChurn);

struct Listener : platform::Behaviour {
    int heard = 0;
    void OnResUpdate(const platform::TweenEvent&) { ++heard; }
};

void BM_DispatchToThirtyListeners(benchmark::State& state) {
    World world;
    Owner& sender = world.CreateObject("sender").AddComponent<Owner>();
    std::vector<Listener*> listeners;
    for (int i = 0; i < platform::TweenEventTable::MAX_LISTENERS; ++i) {
        Listener& l = world.CreateObject("listener").AddComponent<Listener>();
        tween::TweenExt::Add(l, tween::GameEvent::PlayerResUpdate, &Listener::OnResUpdate);
        listeners.push_back(&l);
    }
    tween::TweenExt::Dispatch(sender, tween::GameEvent::PlayerResUpdate, 2048);
    const long long before = allocations.load();
    for (auto _ : state)
        tween::TweenExt::Dispatch(sender, tween::GameEvent::PlayerResUpdate, 2048);
    state.counters["allocs_per_dispatch"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["ns_per_listener"] =
        benchmark::Counter(30, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    benchmark::DoNotOptimize(listeners.front()->heard);
}
BENCHMARK(BM_DispatchToThirtyListeners);

// The summary: both loops timed back to back in this run, best of several rounds.
double BestNanosPerItem(int count, int rounds, const std::function<void()>& pass) {
    double best = 1e30;
    for (int r = 0; r < rounds; ++r) {
        const int passes = std::max(10, 400000 / count);
        const auto begin = std::chrono::steady_clock::now();
        for (int i = 0; i < passes; ++i)
            pass();
        const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - begin;
        best = std::min(best, spent.count() / passes / count);
    }
    return best;
}

const sw::bench::Summary summary([](const sw::bench::Results&) {
    std::printf("\n%-8s %14s %14s %8s\n", "tweens", "engine ns/tw", "plain ns/item", "ratio");
    for (int count : {400, 4000, 30000}) {
        Scene scene(count);
        std::vector<Plain> items(static_cast<std::size_t>(count));
        const double engine = BestNanosPerItem(count, 5, [&] { scene.engine.Update(); });
        const double plain = BestNanosPerItem(count, 5, [&] {
            for (Plain& p : items)
                p.elapsed += DT;
            benchmark::ClobberMemory();
        });
        std::printf("%-8d %14.2f %14.3f %8.1f\n", count, engine, plain, engine / plain);
        const std::string n = std::to_string(count);
        sw::bench::Figure("tween.engine." + n, engine, "ns_per_tween");
        sw::bench::Figure("tween.loop." + n, plain, "ns_per_item");
        sw::bench::Figure("tween.engine_vs_loop." + n, engine / plain, "x");
    }
});

}  // namespace
