// Costs of the tweening engine: the per-frame update per live tween (against a hand-written loop
// doing the same easing and write-back), timer churn through one handle, and dispatch of one
// event to a full listener table. Allocations are counted through the global operator new.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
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

// The mix the per-frame pass is measured on: half moves of scene objects, half float value tweens
// whose update callback stores the value, spread over the six eases the game uses most. Endless
// ping-pong loops of 1000 s, so that no tween ends while it is measured.
constexpr platform::TweenEase EASES[] = {platform::TweenEase::Linear,  platform::TweenEase::OutSine,
                                         platform::TweenEase::OutExpo, platform::TweenEase::InOutSine,
                                         platform::TweenEase::OutBack, platform::TweenEase::OutQuad};
constexpr float LOOP_SECONDS = 1000;

platform::TweenEase EaseOf(int i) {
    return EASES[(i / 2) % std::size(EASES)];
}

struct Scene {
    World world;
    TweenEngine& engine = TweenEngine::Of(world);
    std::vector<platform::Transform*> movers;  // one a position tween, in creation order
    std::vector<float> values;                 // where the float tweens' callbacks write

    explicit Scene(int count) : values(static_cast<std::size_t>(count), 0.0f) {
        engine.Init(count + 16);
        platform::FrameTime time;
        time.deltaTime = DT;
        time.unscaledDeltaTime = DT;
        world.GetTime() = time;
        for (int i = 0; i < count; ++i) {
            if (i % 2 == 0) {
                platform::SceneObject& object = world.CreateObject("mover");
                movers.push_back(&object.GetTransform());
                engine.TransformTween(object, TweenKind::Position, {1, 2, 3}, LOOP_SECONDS)
                    .SetEase(EaseOf(i))
                    .SetLoopPingPong(-1);
            } else {
                float* out = &values[static_cast<std::size_t>(i)];
                engine.Value({}, 0.0f, 1.0f, LOOP_SECONDS)
                    .SetEase(EaseOf(i))
                    .SetLoopPingPong(-1)
                    .SetOnUpdate([out](float v) { *out = v; });
            }
        }
        // The first update reads the movers' start positions; what is measured is the steady state.
        for (int i = 0; i < 3; ++i)
            engine.Update();
    }
};

// The same work written out by hand: advance, ease, and write back to the same transforms (or to a
// float), one record a tween in one array.
struct HandTween {
    float elapsed = 0;
    float duration = LOOP_SECONDS;
    platform::Vec3 from{0, 0, 0};
    platform::Vec3 diff{0, 0, 0};
    platform::TweenEase ease = platform::TweenEase::Linear;
    platform::Transform* transform = nullptr;  // null for a float
    float* out = nullptr;
};

struct HandLoop {
    std::vector<HandTween> tweens;
    std::vector<float> values;

    explicit HandLoop(const Scene& scene) : values(scene.values.size(), 0.0f) {
        const int count = static_cast<int>(scene.values.size());
        tweens.resize(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            HandTween& h = tweens[static_cast<std::size_t>(i)];
            h.ease = EaseOf(i);
            if (i % 2 == 0) {
                h.transform = scene.movers[static_cast<std::size_t>(i / 2)];
                h.from = h.transform->Position();
                h.diff = platform::Vec3{1, 2, 3} - h.from;
            } else {
                h.out = &values[static_cast<std::size_t>(i)];
                h.diff = {1, 0, 0};
            }
        }
    }

    void Pass() {
        for (HandTween& h : tweens) {
            h.elapsed += DT;
            const float eased = platform::EvaluateEase(h.ease, h.elapsed / h.duration);
            const platform::Vec3 value = h.from + h.diff * eased;
            if (h.transform) {
                h.transform->SetPosition(value);
            } else {
                *h.out = value.x;
            }
        }
        benchmark::ClobberMemory();
    }
};

void SetNanosPerTween(benchmark::State& state, int count) {
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_EngineUpdate(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Scene scene(count);
    for (auto _ : state)
        scene.engine.Update();
    SetNanosPerTween(state, count);
}
BENCHMARK(BM_EngineUpdate)->Arg(400)->Arg(4000)->Arg(30000);

void BM_HandLoop(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Scene scene(count);
    HandLoop hand(scene);
    for (auto _ : state)
        hand.Pass();
    SetNanosPerTween(state, count);
}
BENCHMARK(BM_HandLoop)->Arg(400)->Arg(4000)->Arg(30000);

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

// The summary: the engine's pass and the hand loop timed in turns in this run, a round of each
// back to back. Each figure is the best of its rounds; the ratio is the median of the rounds'
// own ratios, so that the machine's drift falls on both sides of each pair alike. One line a case.
double NanosPerTween(int count, const std::function<void()>& pass) {
    const int passes = std::max(5, 1'000'000 / count);
    const auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < passes; ++i)
        pass();
    const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - begin;
    return spent.count() / passes / count;
}

const sw::bench::Summary summary([](const sw::bench::Results&) {
    constexpr int ROUNDS = 31;
    for (int count : {400, 4000, 30000}) {
        Scene scene(count);
        HandLoop hand(scene);
        double engine = 1e30;
        double handNs = 1e30;
        std::vector<double> ratios;
        for (int r = 0; r < ROUNDS; ++r) {
            const double e = NanosPerTween(count, [&] { scene.engine.Update(); });
            const double h = NanosPerTween(count, [&] { hand.Pass(); });
            engine = std::min(engine, e);
            handNs = std::min(handNs, h);
            ratios.push_back(e / h);
        }
        std::nth_element(ratios.begin(), ratios.begin() + ROUNDS / 2, ratios.end());
        const double ratio = ratios[ROUNDS / 2];
        std::printf("tween_update tweens=%d engine_ns_per_tween=%.2f hand_ns_per_tween=%.2f ratio=%.2f\n",
                    count, engine, handNs, ratio);
        const std::string n = std::to_string(count);
        sw::bench::Figure("tween.engine." + n, engine, "ns_per_tween");
        sw::bench::Figure("tween.loop." + n, handNs, "ns_per_tween");
        sw::bench::Figure("tween.engine_vs_loop." + n, ratio, "x");
    }
});

}  // namespace
