// Delayed calls, repeats, time sources, complete-on-start, update-now and loops.

#include <string>
#include <vector>

#include "tests/platform/tween_engine/TweenTestWorld.h"

namespace sw::platform::test {
namespace {

using TweenTiming = TweenTest;

// Frame numbers (1 = the first update after the start) at which the callback ran.
struct Calls {
    // Each entry is the value of the frame counter below at the moment the callback ran, so both
    // timing and number of calls can be compared at once.
    std::vector<int> frames;
    // The test's own loop advances this before each Step(); a callback that ran outside a step,
    // straight from the starting call, would record 0.
    int frame = 0;
};

// The call never runs inside DelayedCall itself, even with nothing to wait for: the count is still
// 0 until a frame is stepped. The three further steps show that a zero or negative length does not
// make it fire again each frame.
TEST_F(TweenTiming, DelayedCallOfZeroOrLessRunsAtTheNextUpdate) {
    for (float delay : {0.0f, -1.0f}) {
        int runs = 0;
        engine.DelayedCall({}, delay, [&] { ++runs; });
        EXPECT_EQ(runs, 0);
        Step();
        EXPECT_EQ(runs, 1) << delay;
        Step(3);
        EXPECT_EQ(runs, 1) << delay;
    }
}

// Five frames make 0.083 s, short of 0.1 s, and seven make 0.117 s, past it. The sixth lands on
// 0.1 s itself, where float rounding could decide either way, so nothing is checked there.
TEST_F(TweenTiming, DelayedCallRunsWhenElapsedReachesTheDuration) {
    int runs = 0;
    const int id = engine.DelayedCall({}, 0.1f, [&] { ++runs; }).Id();
    Step(5);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(engine.IsTweening(id));
    Step(2);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(engine.IsTweening(id));
}

// The repeating timer of the facilities: 0.04 s at 60 fps stretches to whole frames.
TEST_F(TweenTiming, RepeatForeverDropsTheExcessOfTheLastFrame) {
    struct Case {
        bool completeOnStart;
        std::vector<int> expected;
    };
    // One play needs 2.4 frames, so it ends on the third, at 0.05 s. The 0.01 s left over is
    // thrown away and the next play starts from zero, giving 3, 6, 9, 12; carrying it over would
    // bring the second call forward to frame 5. Completing on start only adds the call at frame 1
    // and does not shift the others.
    const Case cases[] = {{true, {1, 3, 6, 9, 12}}, {false, {3, 6, 9, 12}}};
    for (const Case& c : cases) {
        Calls calls;
        const int id = engine.DelayedCall({}, 0.04f, [&] { calls.frames.push_back(calls.frame); })
                           .SetRepeat(-1)
                           .SetOnCompleteOnStart(c.completeOnStart)
                           .Id();
        // The loop counter is the very field the callback reads, so a call made within Step()
        // records the number of the frame in progress.
        for (calls.frame = 1; calls.frame <= 13; ++calls.frame)
            Step();
        EXPECT_EQ(calls.frames, c.expected) << c.completeOnStart;
        EXPECT_TRUE(engine.IsTweening(id));
        // A tween that repeats forever has to be cancelled here: its callback holds a reference to
        // this round's calls, which goes out of scope before the next case steps the same engine.
        engine.Cancel(id);
    }
}

// SetRepeat(3) means three plays in all, not one play and three repeats. The completion callback
// waits for the last of them. A play of 0.05 s takes three or four frames, so 20 frames would
// leave room for a fourth play if there were one.
TEST_F(TweenTiming, RepeatCountIsTheNumberOfPlays) {
    int plays = 0;
    int completions = 0;
    std::vector<float> values;
    engine.Value({}, 0.0f, 1.0f, 0.05f)
        .SetRepeat(3)
        .SetOnUpdate([&](float v) {
            values.push_back(v);
            // The exact comparison is deliberate: each play must close on exactly the end value,
            // whatever time its last frame overshot by.
            if (v == 1.0f) ++plays;
        })
        .SetOnComplete([&] { ++completions; });
    Step(20);
    EXPECT_EQ(plays, 3);
    EXPECT_EQ(completions, 1);
}

// The argument counts round trips, not single legs. Each leg lasts two frames and moves 2 a frame,
// so one trip gives 2, 4, 2, 0 and two trips give eight values. The turning values 4 and 0 appear
// once each time, and the two spare frames out of ten would expose an extra leg.
TEST_F(TweenTiming, PingPongGoesThereAndBackForEachRoundTrip) {
    std::vector<float> values;
    bool done = false;
    engine.Value({}, 0.0f, 4.0f, 2 * FRAME)
        .SetLoopPingPong(2)
        .SetOnUpdate([&](float v) { values.push_back(v); })
        .SetOnComplete([&] { done = true; });
    Step(10);
    const std::vector<float> expected = {2, 4, 2, 0, 2, 4, 2, 0};
    ASSERT_EQ(values.size(), expected.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_NEAR(values[i], expected[i], 1e-4f) << i;
    EXPECT_TRUE(done);
}

// Of two tweens due in one update the older runs first, whichever slot each took: a timeline's
// closing call, started after its last tween, must find that tween finished even when the tween sat
// in the table's last slot and the call wrapped round to its first.
TEST_F(TweenTiming, TweensDueInOneUpdateRunInTheOrderTheyWereStarted) {
    // This engine is separate from the fixture's and is driven by hand through SetFrameTime() and
    // Update(). Its table is small so that the fourth tween lands in the last slot.
    TweenEngine small(4, 1);
    FrameTime time;
    time.deltaTime = 0.05f;
    small.SetFrameTime(time);
    std::vector<std::string> log;
    const int filler = small.DelayedCall({}, 10, [] {}).Id();  // slot 0
    small.DelayedCall({}, 10, [] {});                          // slot 1
    small.DelayedCall({}, 10, [] {});                          // slot 2
    const int tween = small.Value({}, 0.0f, 1.0f, 0.1f).SetOnComplete([&] { log.push_back("tween"); }).Id();
    small.Cancel(filler);  // the slot freed last is the next one taken
    const int call = small.DelayedCall({}, 0.1f, [&] { log.push_back("call"); }).Id();
    // The low 16 bits of an id are the slot. These two checks make sure the layout the test
    // depends on was reached: the older tween in slot 3, the newer call in slot 0, so that running
    // in slot order would log them the wrong way round.
    ASSERT_EQ(tween & 0xFFFF, 3);
    ASSERT_EQ(call & 0xFFFF, 0);
    // Both last 0.1 s and each update adds 0.05 s, so nothing is due at the first update and both
    // are due at the second.
    small.Update();
    EXPECT_TRUE(log.empty());
    small.Update();
    EXPECT_EQ(log, (std::vector<std::string>{"tween", "call"}));
}

// A tween started during a pass in the slot of one ended earlier in that pass still runs after
// every older tween, in this pass's order and the next ones'.
TEST_F(TweenTiming, ATweenStartedInAPassInAFreedSlotRunsAfterTheOlderOnes) {
    TweenEngine small(4, 1);
    FrameTime time;
    time.deltaTime = 0.05f;
    small.SetFrameTime(time);
    std::vector<std::string> log;
    const int first = small.Value({}, 0.0f, 1.0f, 10).SetOnUpdate([&](float) { log.push_back("first"); }).Id();
    int third = -1;
    small.Value({}, 0.0f, 1.0f, 10).SetOnUpdate([&](float) {
        log.push_back("second");
        // This callback runs in every pass, but the swap must happen once only; third stays at -1
        // until the new tween has been started.
        if (third >= 0) return;
        // Ending the first tween in the middle of the pass frees its slot for the tween started on
        // the next line, which the slot check after the update confirms.
        small.Cancel(first);
        third = small.Value({}, 0.0f, 1.0f, 10).SetOnUpdate([&](float) { log.push_back("third"); }).Id();
    });
    small.Value({}, 0.0f, 1.0f, 10).SetOnUpdate([&](float) { log.push_back("fourth"); });
    small.Update();
    ASSERT_EQ(third & 0xFFFF, first & 0xFFFF);
    // The new tween does not run in the pass that started it, although it has an update callback
    // and the pass still had the fourth tween to visit.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "fourth"}));
    log.clear();
    small.Update();
    small.Update();
    EXPECT_EQ(log, (std::vector<std::string>{"second", "fourth", "third", "second", "fourth", "third"}));
    EXPECT_EQ(small.LiveTweenCount(), 3);
}

// Each tween goes from 0 to 10 over a length of 10, so its value is simply the time it has
// counted, and the four clocks can be read straight from the callbacks.
TEST_F(TweenTiming, TimeSources) {
    world.GetTime().timeScale = 0.5f;
    std::vector<float> scaled, unscaled, frames, manual;
    engine.Value({}, 0.0f, 10.0f, 10).SetOnUpdate([&](float v) { scaled.push_back(v); });
    engine.Value({}, 0.0f, 10.0f, 10).SetIgnoreTimeScale(true).SetOnUpdate([&](float v) {
        unscaled.push_back(v);
    });
    engine.Value({}, 0.0f, 10.0f, 10).SetUseFrames(true).SetOnUpdate([&](float v) { frames.push_back(v); });
    engine.Value({}, 0.0f, 10.0f, 10).SetUseManualTime(true).SetOnUpdate([&](float v) {
        manual.push_back(v);
    });
    // Manual time moves only by this field: the first update adds 0 and still calls back with 0,
    // the second adds 2.
    engine.manualTimeStep = 0;
    Step(1, 0.1f);
    engine.manualTimeStep = 2;
    Step(1, 0.1f);
    EXPECT_NEAR(scaled.back(), 0.1f, 1e-5f);    // 2 x 0.05
    EXPECT_NEAR(unscaled.back(), 0.2f, 1e-5f);  // 2 x 0.1
    EXPECT_NEAR(frames.back(), 2.0f, 1e-5f);    // one per update
    EXPECT_NEAR(manual[0], 0.0f, 1e-5f);
    EXPECT_NEAR(manual[1], 2.0f, 1e-5f);
    // Switching a flag off returns to scaled time.
    TweenDescriptor& d = engine.Value({}, 0.0f, 1.0f, 1).SetIgnoreTimeScale(true).SetIgnoreTimeScale(false);
    EXPECT_EQ(d.TimeSource(), TweenTimeSource::Scaled);
}

TEST_F(TweenTiming, DelayCountsDownOnTheTweensOwnTimeSourceAndItsRestCounts) {
    // With scaled time stopped, a delay counted on the scaled clock would never run out and no
    // value would arrive.
    world.GetTime().timeScale = 0;
    std::vector<float> values;
    engine.Value({}, 0.0f, 1.0f, 0.1f).SetIgnoreTimeScale(true).SetDelay(0.05f).SetOnUpdate([&](float v) {
        values.push_back(v);
    });
    Step(2, 0.03f);
    ASSERT_EQ(values.size(), 1u);  // 0.06 - 0.05 = 0.01 into the tween
    EXPECT_NEAR(values[0], 0.1f, 1e-4f);
}

// The delay of 2.4 frames ends on frame 3, where the early completion call is made with 0.01 s
// already on the tween. The 0.1 s then runs out at 0.14 s in all, or 8.4 frames, hence the second
// call on frame 9. The start callback still runs only once.
TEST_F(TweenTiming, CompleteOnStartRunsAtTheFirstUpdateAfterTheDelayAndAgainAtTheEnd) {
    Calls calls;
    int starts = 0;
    engine.Value({}, 0.0f, 1.0f, 0.1f)
        .SetDelay(0.04f)
        .SetOnCompleteOnStart(true)
        .SetOnStart([&] { ++starts; })
        .SetOnComplete([&] { calls.frames.push_back(calls.frame); });
    for (calls.frame = 1; calls.frame <= 12; ++calls.frame)
        Step();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(calls.frames, (std::vector<int>{3, 9}));
}

TEST_F(TweenTiming, UpdateNowStepsOnceWithTheCurrentFrameTimeAndDefersCompletion) {
    Step();  // the world's frame time is now 1/60
    std::vector<float> values;
    bool completed = false;
    TweenDescriptor& d = engine.Value({}, 0.0f, 60.0f, 1)
                             .SetOnUpdate([&](float v) { values.push_back(v); })
                             .SetOnComplete([&] { completed = true; });
    // Half a second plus the current frame's 1/60 s, at 60 a second, gives 30 + 1 = 31.
    d.SetElapsed(0.5f);
    d.UpdateNow();
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(values[0], 31.0f, 1e-3f);
    d.SetElapsed(1.0f);
    const int id = d.UpdateNow().Id();
    EXPECT_FLOAT_EQ(values.back(), 60.0f);  // clamped to the duration
    EXPECT_FALSE(completed);
    EXPECT_TRUE(engine.IsTweening(id));
    // The next ordinary update delivers the completion that UpdateNow() left pending, without
    // another update callback: the list stays at two values.
    Step();
    EXPECT_TRUE(completed);
    EXPECT_EQ(values.size(), 2u);
    EXPECT_FALSE(engine.IsTweening(id));
}

// A tween brought to its end by UpdateNow() is still live until the next update, so cancelling it
// in between withdraws the pending completion.
TEST_F(TweenTiming, CancelAfterUpdateNowAtTheEndSkipsTheCompletion) {
    Step();
    bool completed = false;
    TweenDescriptor& d = engine.Value({}, 0.0f, 1.0f, 1).SetOnComplete([&] { completed = true; });
    d.SetElapsed(1);
    const int id = d.UpdateNow().Id();
    engine.Cancel(id);
    Step(2);
    EXPECT_FALSE(completed);
}

// The immediate step uses up none of the delay and does not count as the start, so the whole
// second is still to wait afterwards.
TEST_F(TweenTiming, UpdateNowDuringTheDelayOnlyShowsTheStartValue) {
    Step();
    std::vector<float> values;
    TweenDescriptor& d =
        engine.Value({}, 3.0f, 5.0f, 0.1f).SetDelay(1).SetOnUpdate([&](float v) { values.push_back(v); });
    d.UpdateNow();
    EXPECT_EQ(values, std::vector<float>{3.0f});
    EXPECT_FLOAT_EQ(d.Delay(), 1.0f);
    EXPECT_FALSE(d.HasStarted());
}

// With the time scale at 0 a float tween still calls back on each of the three frames, but a
// colour tween stays silent until time moves again.
TEST_F(TweenTiming, ColourTweensSkipUpdatesWithoutTime) {
    world.GetTime().timeScale = 0;
    int colourCalls = 0;
    int floatCalls = 0;
    engine.Value({}, Color{0, 0, 0, 1}, Color{1, 1, 1, 1}, 1).SetOnUpdateColor([&](Color) { ++colourCalls; });
    engine.Value({}, 0.0f, 1.0f, 1).SetOnUpdate([&](float) { ++floatCalls; });
    Step(3);
    EXPECT_EQ(colourCalls, 0);
    EXPECT_EQ(floatCalls, 3);
    world.GetTime().timeScale = 1;
    Step();
    EXPECT_EQ(colourCalls, 1);
}

// The probe samples the flag twice a frame. The engine's pass falls between Update and LateUpdate,
// and the flag has dropped again by the next frame's Update, giving false, true for each of the
// two frames.
TEST_F(TweenTiming, UpdateHasRunIsTrueOnlyAfterThisFramesUpdate) {
    std::vector<bool> seen;
    struct Probe : Behaviour {
        std::vector<bool>* seen = nullptr;
        TweenEngine* engine = nullptr;
        void Update() override { seen->push_back(engine->UpdateHasRun()); }
        void LateUpdate() override { seen->push_back(engine->UpdateHasRun()); }
    };
    Probe& probe = Make().AddComponent<Probe>();
    // Both pointers must be set before the first Step(), since the probe uses them unchecked.
    probe.seen = &seen;
    probe.engine = &engine;
    Step(2);
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true}));
}

}  // namespace
}  // namespace sw::platform::test
