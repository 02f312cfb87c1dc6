// Ids, slots, generations and the full table.

#include <vector>

#include "platform/core/Log.h"
#include "tests/platform/tween_engine/TweenTestWorld.h"

namespace sw::platform::test {
namespace {

using TweenIds = TweenTest;

// The low 16 bits hold the slot, so tween and sequence slots together can number at most 65536.
// Generation 3 in slot 2 gives the id 3 * 65536 + 2 = 196610.
int SlotOf(int id) {
    return id & 0xFFFF;
}
int GenerationOf(int id) {
    // The shift needs no mask as long as generations stay below 32768, which keeps the sign bit
    // clear.
    return id >> 16;
}

TEST_F(TweenIds, SlotInLowBitsAndGenerationFromOneCounterForTweensAndSequences) {
    const int a = engine.DelayedCall({}, 1, [] {}).Id();
    const int b = engine.DelayedCall({}, 1, [] {}).Id();
    const int s = engine.NewSequence().Id();
    // The third tween but the fourth id: the sequence took no tween slot, yet it used up a
    // generation.
    const int c = engine.Value({}, 0.0f, 1.0f, 1).Id();
    EXPECT_EQ(SlotOf(a), 0);
    EXPECT_EQ(SlotOf(b), 1);
    EXPECT_EQ(SlotOf(c), 2);
    EXPECT_EQ(SlotOf(s), TweenEngine::DEFAULT_CAPACITY);  // sequences follow the tween slots
    EXPECT_EQ(GenerationOf(b), GenerationOf(a) + 1);
    EXPECT_EQ(GenerationOf(s), GenerationOf(a) + 2);
    EXPECT_EQ(GenerationOf(c), GenerationOf(a) + 3);
}

TEST_F(TweenIds, ANewTweenTakesTheSlotFreedMostRecentlyElseTheNextOne) {
    std::vector<int> ids;
    for (int i = 0; i < 5; ++i)
        ids.push_back(engine.DelayedCall({}, 1, [] {}).Id());
    // The order of the two cancels matters: slot 1 is freed last, so the search begins there. Slot
    // 2 is still taken, so 3 comes next, then 4 is taken and 5 is the first slot not yet used.
    engine.Cancel(ids[3]);
    engine.Cancel(ids[1]);
    EXPECT_EQ(SlotOf(engine.DelayedCall({}, 1, [] {}).Id()), 1);  // freed last
    EXPECT_EQ(SlotOf(engine.DelayedCall({}, 1, [] {}).Id()), 3);  // the next free one after it
    EXPECT_EQ(SlotOf(engine.DelayedCall({}, 1, [] {}).Id()), 5);
}

TEST_F(TweenIds, SearchWrapsToSlotZeroAfterTheLastSlot) {
    TweenEngine small(3, 3);
    const int first = small.DelayedCall({}, 1, [] {}).Id();
    small.DelayedCall({}, 1, [] {});
    const int third = small.DelayedCall({}, 1, [] {}).Id();
    EXPECT_EQ(SlotOf(third), 2);
    // With three tweens in three slots, the freed slot 0 is the only place left for the next one.
    small.Cancel(first);
    EXPECT_EQ(SlotOf(small.DelayedCall({}, 1, [] {}).Id()), 0);
}

TEST_F(TweenIds, StaleIdsNeverReachTheTweenThatReusedTheSlot) {
    bool oldRan = false;
    bool newRan = false;
    const int old = engine.DelayedCall({}, 0.01f, [&] { oldRan = true; }).Id();
    Step();
    ASSERT_TRUE(oldRan);
    const int reused = engine.DelayedCall({}, 1, [&] { newRan = true; }).Id();
    ASSERT_EQ(SlotOf(reused), SlotOf(old));
    EXPECT_NE(reused, old);
    EXPECT_FALSE(engine.IsTweening(old));
    EXPECT_EQ(engine.Descriptor(old), nullptr);
    // The slot matches but the generation does not, so this must leave the new tween running.
    engine.Cancel(old);
    EXPECT_TRUE(engine.IsTweening(reused));
    EXPECT_EQ(engine.Descriptor(reused)->Id(), reused);
    Step(61);
    EXPECT_TRUE(newRan);
}

TEST_F(TweenIds, GenerationWrapsBefore32768SoIdsStayPositive) {
    int last = 0;
    // The first generation is 1, so the ids run from 1 to GENERATION_WRAP - 1, then 0, then 1 to
    // 5. That makes GENERATION_WRAP + 5 ids and leaves the last one at generation 5.
    for (int i = 0; i < TweenEngine::GENERATION_WRAP + 5; ++i) {
        const int id = engine.DelayedCall({}, 1, [] {}).Id();
        ASSERT_GE(id, 0) << i;
        if (GenerationOf(id) < GenerationOf(last)) {
            EXPECT_EQ(GenerationOf(last), TweenEngine::GENERATION_WRAP - 1);
            EXPECT_EQ(GenerationOf(id), 0);
        }
        last = id;
        // Cancelling at once frees the slot for the next round, so the loop tests the counter and
        // never fills the table.
        engine.Cancel(id);
    }
    EXPECT_EQ(GenerationOf(last), 5);
}

TEST_F(TweenIds, NegativeAndSequenceIdsAreNeverTweening) {
    EXPECT_FALSE(engine.IsTweening(-1));
    EXPECT_EQ(engine.Descriptor(-1), nullptr);
    engine.Cancel(-1);
    engine.Cancel(-12345);
    EXPECT_EQ(engine.Descriptor(-12345), nullptr);
    EngineSequence& sequence = engine.NewSequence();
    sequence.Append(engine.DelayedCall({}, 1, [] {}));
    // A sequence id points past the tween slots, so the tween lookups refuse it while Sequence
    // finds it.
    EXPECT_FALSE(engine.IsTweening(sequence.Id()));
    EXPECT_EQ(engine.Descriptor(sequence.Id()), nullptr);
    EXPECT_NE(engine.Sequence(sequence.Id()), nullptr);
}

TEST_F(TweenIds, AFullTableLogsOnceAndHandsOutAnInertDescriptor) {
    TweenEngine full(4, 1);
    int completed = 0;
    for (int i = 0; i < 4; ++i)
        full.Value({}, 0.0f, 1.0f, 0.1f).SetOnComplete([&] { ++completed; });
    LogCapture log;
    TweenDescriptor& extra = full.Value({}, 0.0f, 1.0f, 0.1f);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(extra.IsInert());
    EXPECT_EQ(extra.Id(), -1);
    bool extraRan = false;
    // Callers can chain setters without checking for a full table: the calls are accepted, but the
    // duration stays 0 and the callback never runs.
    extra.SetDuration(5).SetOnComplete([&] { extraRan = true; }).SetTo(9.0f).UpdateNow();
    EXPECT_EQ(extra.Duration(), 0.0f);
    // The running tweens are untouched.
    FrameTime time;
    // Longer than the 0.1 s tweens, so one update completes all four.
    time.deltaTime = 0.2f;
    full.SetFrameTime(time);
    full.Update();
    EXPECT_EQ(completed, 4);
    EXPECT_FALSE(extraRan);
    EXPECT_EQ(full.LiveTweenCount(), 0);
    EXPECT_FALSE(full.NewSequence().Id() < 0);
    EXPECT_TRUE(full.NewSequence().Id() < 0);  // one sequence slot only
}

TEST_F(TweenIds, InitRaisesTheTablesWithinSixteenBitsOfIndex) {
    TweenEngine grown;
    EXPECT_TRUE(grown.Init(1000, 500));
    EXPECT_EQ(grown.TweenCapacity(), 1000);
    EXPECT_EQ(grown.SequenceCapacity(), 500);
    EXPECT_TRUE(grown.Init(10, 10));  // never shrinks
    EXPECT_EQ(grown.TweenCapacity(), 1000);
    const int sequence = grown.NewSequence().Id();
    EXPECT_EQ(SlotOf(sequence), 1000);
    grown.Cancel(sequence);
    LogCapture log;
    // 65000 + 1000 slots exceed the 65536 that an id can address, so the call fails and leaves the
    // old capacity in place. The next call asks for 65036 + 500, which fits exactly.
    EXPECT_FALSE(grown.Init(65000, 1000));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(grown.TweenCapacity(), 1000);
    EXPECT_TRUE(grown.Init(65536 - 500, 500));
    // These tweens fill slots 0 to 65034, which leaves 65035 as the last one.
    for (int i = 0; i < 65035; ++i)
        grown.DelayedCall({}, 1, [] {});
    const int lastSlot = grown.DelayedCall({}, 1, [] {}).Id();
    EXPECT_GT(lastSlot, 0);
    EXPECT_EQ(SlotOf(lastSlot), 65035);
    EXPECT_EQ(SlotOf(grown.NewSequence().Id()), 65036);  // right after the tween slots
}

}  // namespace
}  // namespace sw::platform::test
