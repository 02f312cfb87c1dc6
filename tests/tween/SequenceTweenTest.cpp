/*
 * Checks how a sequence turns appended tweens, gaps and callbacks into start delays measured from
 * a running total. Appending places a tween at the total and extends it, joining reuses the start
 * of the last appended tween, and callbacks wait for the total reached so far. The tests then step
 * the engine to see the order in which things run, and what cancelling or resetting leaves behind.
 */
#include <vector>

#include "tests/tween/TweenLayerTestWorld.h"
#include "tween/SequenceTween.h"

namespace sw::tween::test {
namespace {

using Sequences = TweenLayerTest;

TEST_F(Sequences, AppendedTweensFollowEachOtherAndCallbacksGoAtTheEnd) {
    SequenceTween sequence;
    TweenDescriptor& a = TweenExt::Tween(owner, 0.0f, 1.0f).SetDuration(0.8f);
    TweenDescriptor& b = TweenExt::Tween(owner, 0.0f, 1.0f).SetDuration(0.5f);
    TweenExt::AppendTo(a, sequence);
    TweenExt::AppendTo(b, sequence);
    // The first tween starts at 0 and ends at 0.8, where the second starts; the total is 0.8 + 0.5
    // = 1.3.
    EXPECT_FLOAT_EQ(a.Delay(), 0);
    EXPECT_FLOAT_EQ(b.Delay(), 0.8f);
    EXPECT_FLOAT_EQ(sequence.totalTime, 1.3f);
    int frameOfCall = 0;
    int frame = 0;
    sequence.AddCallback([&] { frameOfCall = frame; });
    // Frames of 1/64 s add up exactly: 1.3 s falls in frame 84 (1.296875 to 1.3125).
    for (frame = 1; frame <= 90; ++frame)
        Step(1, 1.0f / 64);
    EXPECT_EQ(frameOfCall, 84);
}

// The closing callback sees the last tween done, even when that tween took the table's last slot and
// the callback, started after it, wrapped round to a lower one.
TEST_F(Sequences, TheClosingCallbackFindsTheLastTweenFinishedAfterTheSlotTableWraps) {
    const int capacity = engine.TweenCapacity();
    // One filler fewer than the table has slots leaves just the last slot for the move.
    std::vector<TweenID> fillers(static_cast<std::size_t>(capacity - 1));
    for (TweenID& filler : fillers)
        TweenExt::setTweenId(TweenExt::After(owner, 100, [] {}), filler);
    platform::Transform& t = owner.GetTransform();
    SequenceTween sequence;
    TweenID move;
    TweenExt::setTweenId(TweenExt::TweenPos(t, {3, 0, 0}, 0.5f), move);
    // The low 16 bits of an id are its slot. Asserted, because the wrap is not tested unless the
    // move really sits in the last one.
    ASSERT_EQ(move.unwrapValue() & 0xFFFF, capacity - 1);
    TweenExt::AppendTo(*move.tween(), sequence);
    fillers.front().Cancel();  // slot 0 is free again: the callback wraps round to it
    bool moveRunning = true;
    platform::Vec3 seen{0, 0, 0};
    sequence.AddCallback([&] {
        moveRunning = move.isTweening();
        seen = t.Position();
    });
    ASSERT_EQ(sequence.tweenIDs.back() & 0xFFFF, 0);
    // 31 frames of 1/60 s are about 0.517 s, just past the move's 0.5 s.
    Step(31);
    EXPECT_FALSE(moveRunning);
    EXPECT_EQ(seen, (platform::Vec3{3, 0, 0}));
}

TEST_F(Sequences, AJoinedTweenStartsWithTheLastAppendedOneAndLeavesTheTimes) {
    SequenceTween sequence;
    sequence.AddTime(1.2f);
    TweenExt::AppendTo(TweenExt::Tween(owner, 0.0f, 1.0f).SetDuration(1.4f), sequence);
    // The total is 1.2 + 1.4 = 2.6 and the last appended tween lasts 1.4, so the joined one starts
    // at 2.6 - 1.4 = 1.2. Its own length of 1 changes neither figure.
    TweenDescriptor& joined = TweenExt::JoinTo(TweenExt::Tween(owner, 0.0f, 1.0f).SetDuration(1), sequence);
    EXPECT_FLOAT_EQ(joined.Delay(), 1.2f);
    EXPECT_FLOAT_EQ(sequence.totalTime, 2.6f);
    EXPECT_FLOAT_EQ(sequence.joinTime(), 1.2f);
    EXPECT_EQ(sequence.tweenIDs.size(), 2u);
}

TEST_F(Sequences, JoinOnAnEmptySequenceDoesNothing) {
    SequenceTween sequence;
    TweenID handle;
    TweenExt::setTweenId(TweenExt::Tween(owner, 0.0f, 1.0f).SetDuration(1).SetDelay(0.3f), handle);
    // With nothing appended there is no start to share: the tween keeps its delay and is not
    // listed, so cancelling the sequence leaves it running.
    sequence.JoinTween(*handle.tween());
    EXPECT_FLOAT_EQ(handle.tween()->Delay(), 0.3f);
    EXPECT_TRUE(sequence.tweenIDs.empty());
    sequence.Cancel();
    EXPECT_TRUE(handle.isTweening());
}

TEST_F(Sequences, ACallbackOfANewSequenceRunsAtTheNextUpdate) {
    SequenceTween sequence;
    bool ran = false;
    sequence.AddCallback([&] { ran = true; });
    // Even with a total of zero the callback is not run from inside the call that adds it.
    EXPECT_FALSE(ran);
    Step();
    EXPECT_TRUE(ran);
}

TEST_F(Sequences, SetLastSectionTimeMovesTheEndButNotTheLastDuration) {
    SequenceTween sequence;
    TweenExt::AppendTo(TweenExt::Tween(owner, 0.0f, 1.0f).SetDuration(1), sequence);
    sequence.SetLastSectionTime(0.2f);
    EXPECT_FLOAT_EQ(sequence.totalTime, 0.2f);
    // The join time is the total less the last duration, 0.2 - 1 = -0.8, and is not clamped at
    // zero.
    EXPECT_FLOAT_EQ(sequence.joinTime(), -0.8f);
}

TEST_F(Sequences, ResetCancelsOnlyWhatHasNotRunAndTheLoopCanRebuildItself) {
    std::unique_ptr<SequenceTween> sequence;
    std::vector<std::string> log;
    // The function captures itself by reference so that the last callback can start the next
    // round. That round resets the sequence whose callback is running at that moment.
    std::function<void()> build = [&] {
        SequenceTween& s = SequenceTween::NewOrResetSequence(sequence);
        s.AddCallback([&] { log.push_back("swing"); });
        s.AddTime(0.4f);
        s.AddCallback([&] { log.push_back("harvest"); });
        s.AddTime(0.5f);
        s.AddCallback(build);
    };
    build();
    Step(60 * 2);
    // A round lasts 0.9 s. In 2 s the swings come at about 0, 0.9 and 1.8 s and the harvests at
    // 0.4 and 1.3 s; the third harvest would be due near 2.2 s.
    EXPECT_EQ(log, (std::vector<std::string>{"swing", "harvest", "swing", "harvest", "swing"}));
    SequenceTween::Cancel(sequence.get());
    log.clear();
    Step(120);
    EXPECT_TRUE(log.empty());
    // A null sequence is accepted and does nothing.
    SequenceTween::Cancel(nullptr);
}

}  // namespace
}  // namespace sw::tween::test
