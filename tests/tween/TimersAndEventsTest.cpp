/*
 * Checks repeating and one-shot timers, the handles that hold them, the helpers that edit a
 * descriptor, and event dispatch. Most tests count callback runs against stepped frames, since
 * timers fire during an update and not inside the call that sets or skips them. Storing into a
 * handle cancels what it held, and timers and listeners end with their owner.
 */
#include <string>
#include <vector>

#include "tests/tween/TweenLayerTestWorld.h"

namespace sw::tween::test {
namespace {

using TimersAndEvents = TweenLayerTest;

// At 1/60 s a frame, 0.04 s is 2.4 frames, so each period ends on its third frame. The time left
// over is dropped: carrying it on would give 3, 5, 8, 10 instead of 3, 6, 9. The run at frame 1
// comes from the on-start option.
TEST_F(TimersAndEvents, ATransferLoopRunsAtTheNextUpdateThenEveryWholeFramePeriod) {
    std::vector<int> frames;
    int frame = 0;
    TweenID timer;
    TweenExt::setTweenId(
        TweenExt::Every(owner, 0.04f, [&] { frames.push_back(frame); }).SetOnCompleteOnStart(true), timer);
    for (frame = 1; frame <= 10; ++frame)
        Step();
    EXPECT_EQ(frames, (std::vector<int>{1, 3, 6, 9}));
}

TEST_F(TimersAndEvents, APeriodOfWholeFramesKeepsItsFramesDespiteFloatSums) {
    // 48 frames of 1/60 s summed in floats fall a hair short of 0.8 s; the period must still end
    // on frame 48, not 49.
    struct Case {
        float period;
        int framesPerPeriod;
    };
    for (const Case c : {Case{0.8f, 48}, Case{2.0f, 120}, Case{1.0f, 60}}) {
        std::vector<int> frames;
        int frame = 0;
        TweenID timer;
        TweenExt::setTweenId(TweenExt::Every(owner, c.period, [&] { frames.push_back(frame); }), timer);
        // The loop stops on the very frame the third period should end, so a period that ran one
        // frame late would leave the list short.
        for (frame = 1; frame <= 3 * c.framesPerPeriod; ++frame)
            Step();
        // The callback refers to locals of this loop pass, so the timer must be stopped before
        // they go out of scope.
        timer.Cancel();
        EXPECT_EQ(frames, (std::vector<int>{c.framesPerPeriod, 2 * c.framesPerPeriod, 3 * c.framesPerPeriod}))
            << "period " << c.period;
    }
}

TEST_F(TimersAndEvents, StoringATimerIntoAHandleStopsTheOneItHeld) {
    int everyRuns = 0;
    int afterRuns = 0;
    TweenID timer;
    TweenExt::setTweenId(TweenExt::Every(owner, 0.02f, [&] { ++everyRuns; }), timer);
    Step(3);
    const int before = everyRuns;
    // Without a first run, the unchanged count below would prove nothing.
    EXPECT_GT(before, 0);
    TweenExt::setTweenId(TweenExt::After(owner, 0.05f, [&] { ++afterRuns; }), timer);
    // 0.05 s is about three frames, so ten steps leave ample time for a second run if the one-shot
    // were to repeat.
    Step(10);
    EXPECT_EQ(everyRuns, before);
    EXPECT_EQ(afterRuns, 1);
}

TEST_F(TimersAndEvents, StoringADescriptorIntoTheHandleThatNamesItCancelsIt) {
    TweenID timer;
    bool ran = false;
    TweenDescriptor& d = TweenExt::After(owner, 0.01f, [&] { ran = true; });
    TweenExt::setTweenId(d, timer);
    // Storing first cancels the tween the handle holds, which here is the very one being stored.
    TweenExt::setTweenId(d, timer);
    EXPECT_FALSE(timer.isTweening());
    Step(3);
    EXPECT_FALSE(ran);
}

TEST_F(TimersAndEvents, DestroyingTheOwnerStopsItsTimersSilently) {
    int runs = 0;
    TweenID timer;
    TweenExt::setTweenId(TweenExt::Every(owner, FRAME, [&] { ++runs; }), timer);
    Step(2);
    const int before = runs;
    // The destroy is not immediate, hence the leeway of one run in the check below.
    world.Destroy(owner.GetSceneObject());
    Step(3);
    EXPECT_LE(runs, before + 1);  // the frame of the destroy still runs
    EXPECT_FALSE(timer.isTweening());
}

// Ending a period by hand ends it like the frame time would: its callback runs, at the next update
// (as the completion of a one-shot ended by hand does), never from inside the call.
TEST_F(TimersAndEvents, GoToRatioOneOnARepeatingCallRunsThePeriodsCallbackAtTheNextUpdate) {
    struct Case {
        int repeat;  // plays in all, -1 for ever
        int skips;   // GoToRatio(d, 1) calls in one frame
        int expectedRuns;
        bool runsOn;
    };
    // Two skips in one frame count as two runs and are not merged. With three plays, one skip
    // leaves two to go; with two plays, two skips use them up and the timer ends.
    const Case cases[] = {{-1, 1, 1, true}, {-1, 2, 2, true}, {3, 1, 1, true}, {2, 2, 2, false}};
    for (const Case& c : cases) {
        int runs = 0;
        TweenID timer;
        TweenExt::setTweenId(TweenExt::After(owner, 1.0f, [&] { ++runs; }).SetRepeat(c.repeat), timer);
        Step();
        for (int i = 0; i < c.skips; ++i)
            TweenExt::GoToRatio(*timer.tween(), 1);
        EXPECT_EQ(runs, 0) << c.repeat << "/" << c.skips << ": not from inside update-now";
        Step();
        EXPECT_EQ(runs, c.expectedRuns) << c.repeat << "/" << c.skips;
        EXPECT_EQ(timer.isTweening(), c.runsOn) << c.repeat << "/" << c.skips;
        // Three frames are far less than the new 1 s period, so a further run here would mean that
        // the skip had not started the period afresh.
        Step(3);
        EXPECT_EQ(runs, c.expectedRuns) << c.repeat << "/" << c.skips << ": a new period has begun";
        timer.Cancel();
    }
}

TEST_F(TimersAndEvents, AddRatioOnlyMovesInsideTheTween) {
    TweenDescriptor& d = TweenExt::Tween(owner, 0.0f, 1.0f).SetDuration(1);
    d.SetElapsed(0.6f);
    // 0.6 + 0.5 = 1.1 and 0.6 - 0.7 = -0.1 both fall outside the tween, so the calls are ignored
    // rather than clamped. 0.6 + 0.2 = 0.8 is inside and is applied.
    TweenExt::AddRatio(d, 0.5f);
    EXPECT_FLOAT_EQ(d.Elapsed(), 0.6f);
    TweenExt::AddRatio(d, -0.7f);
    EXPECT_FLOAT_EQ(d.Elapsed(), 0.6f);
    TweenExt::AddRatio(d, 0.2f);
    EXPECT_NEAR(d.Elapsed(), 0.8f, 1e-5f);  // plus this frame's step, zero before the first frame
}

TEST_F(TimersAndEvents, DescriptorHelpers) {
    TweenDescriptor& d = TweenExt::Tween(owner, 0.0f, 1.0f);
    // A float range lives in the x component, while the alpha set further down goes into y.
    TweenExt::setRange(d, {2, 5});
    EXPECT_EQ(d.From(), (Vec3{2, 0, 0}));
    EXPECT_EQ(d.To(), (Vec3{5, 0, 0}));
    TweenExt::flip(d);
    EXPECT_EQ(d.From(), (Vec3{5, 0, 0}));
    // The difference is end minus start, and after the flip that is 2 - 5 = -3.
    EXPECT_EQ(d.Diff(), (Vec3{-3, 0, 0}));
    TweenExt::setOnUpdateParmaSelf(d);
    // any_cast needs the exact stored type, so this also checks that a plain descriptor pointer
    // was stored.
    EXPECT_EQ(std::any_cast<TweenDescriptor*>(d.onUpdateParam), &d);
    TweenExt::setFromAlpha(d, 0.25f);
    EXPECT_EQ(d.From(), (Vec3{0, 0.25f, 0}));
    EXPECT_EQ(d.Diff(), (Vec3{-3, 0, 0}));  // not recomputed
    std::vector<float> values;
    TweenDescriptor& started =
        TweenExt::Tween(owner, 0.0f, 1.0f).SetDelay(1).SetOnUpdate([&](float v) { values.push_back(v); });
    // The value is sent at once: no frame has been stepped and the tween still has a delay of 1 s.
    TweenExt::startFrom(started, 0.5f);
    EXPECT_EQ(values, std::vector<float>{0.5f});
}

TEST_F(TimersAndEvents, TheCompletionEventIsDispatched) {
    int heard = 0;
    TweenExt::Add(owner, GameEvent::LevelComplete, [&] { ++heard; });
    // Given an event in place of a callback, the completion dispatches that event to its
    // listeners.
    TweenExt::setOnComplete(TweenExt::Tween(owner, 0.0f, 1.0f).SetDuration(FRAME), GameEvent::LevelComplete);
    Step(2);
    EXPECT_EQ(heard, 1);
}

struct Listener : platform::Behaviour {
    int calls = 0;
    // The payload must be held as an int, or any_cast throws. Summing it lets the total show how
    // many times one event was delivered.
    void OnResUpdate(const TweenEvent& e) { calls += std::any_cast<int>(e.data); }
};

TEST_F(TimersAndEvents, EventsReachLiveListenersOnly) {
    auto& gone = world.CreateObject("gone").AddComponent<Owner>();
    std::vector<std::string> heard;
    TweenExt::Add(gone, GameEvent::LevelComplete, [&] { heard.push_back("gone"); });
    TweenExt::Add(owner, GameEvent::LevelComplete,
                  [&](const TweenEvent& e) { heard.push_back("owner " + std::to_string(e.id)); });
    // Removed at once, not at the end of a frame, so the dispatch that follows already meets a
    // dead owner.
    world.DestroyImmediate(gone.GetSceneObject());
    TweenExt::Dispatch(owner, GameEvent::LevelComplete);
    // 4 is the id that the event carries for LevelComplete; changing the enum's values would break
    // this text.
    EXPECT_EQ(heard, std::vector<std::string>{"owner 4"});
    EXPECT_EQ(engine.Events().CountListeners(static_cast<int>(GameEvent::LevelComplete)), 1);

    // Two adds of a plain callback are two listeners; of the same member, one.
    int plain = 0;
    const auto callback = [&] { ++plain; };
    TweenExt::Add(owner, GameEvent::LevelStart, callback);
    TweenExt::Add(owner, GameEvent::LevelStart, callback);
    TweenExt::Dispatch(owner, GameEvent::LevelStart);
    EXPECT_EQ(plain, 2);
    auto& listener = world.CreateObject("listener").AddComponent<Listener>();
    TweenExt::Add(listener, GameEvent::PlayerResUpdate, &Listener::OnResUpdate);
    TweenExt::Add(listener, GameEvent::PlayerResUpdate, &Listener::OnResUpdate);
    TweenExt::Dispatch(owner, GameEvent::PlayerResUpdate, 5);
    // One delivery of 5. Had the second add counted, the sum would be 10.
    EXPECT_EQ(listener.calls, 5);
}

}  // namespace
}  // namespace sw::tween::test
