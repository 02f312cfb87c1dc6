// Callbacks that start, cancel or complete tweens and destroy objects during the engine's pass;
// binding to scene objects; cancel semantics.

#include <memory>
#include <vector>

#include "tests/platform/tween_engine/TweenTestWorld.h"

namespace sw::platform::test {
namespace {

using TweenCallbacks = TweenTest;

TEST_F(TweenCallbacks, CancelNeverRunsTheCompletionCallback) {
    bool completed = false;
    const int id = engine.Value({}, 0.0f, 1.0f, 0.1f).SetOnComplete([&] { completed = true; }).Id();
    Step();
    engine.Cancel(id);
    EXPECT_FALSE(engine.IsTweening(id));
    Step(20);
    EXPECT_FALSE(completed);
}

TEST_F(TweenCallbacks, CancellingASequenceCancelsEveryTweenInIt) {
    int runs = 0;
    EngineSequence& sequence = engine.NewSequence();
    TweenDescriptor& a = engine.DelayedCall({}, 0.1f, [&] { ++runs; });
    TweenDescriptor& b = engine.DelayedCall({}, 0.1f, [&] { ++runs; });
    const int aId = a.Id();
    const int bId = b.Id();
    sequence.Append(a).Append(b);
    const int id = sequence.Id();
    engine.Cancel(id);
    EXPECT_FALSE(engine.IsTweening(aId));
    EXPECT_FALSE(engine.IsTweening(bId));
    EXPECT_EQ(engine.Sequence(id), nullptr);
    Step(30);
    EXPECT_EQ(runs, 0);
}

TEST_F(TweenCallbacks, EngineSequencePlacesAppendedAndJoinedTweens) {
    EngineSequence& sequence = engine.NewSequence();
    TweenDescriptor& a = engine.Value({}, 0.0f, 1.0f, 1.0f);
    TweenDescriptor& b = engine.Value({}, 0.0f, 1.0f, 0.5f);
    TweenDescriptor& c = engine.Value({}, 0.0f, 1.0f, 0.25f).SetLoopPingPong(1);
    TweenDescriptor& d = engine.Value({}, 0.0f, 1.0f, 2.0f);
    sequence.Append(a).Append(b).Join(c).Append(d);
    EXPECT_FLOAT_EQ(a.Delay(), 0);
    EXPECT_FLOAT_EQ(b.Delay(), 1);
    EXPECT_FLOAT_EQ(c.Delay(), 1);  // with the last appended one
    EXPECT_FLOAT_EQ(d.Delay(), 1.5f);
    EXPECT_FLOAT_EQ(sequence.EndTime(), 3.5f);
    // The sequence ends by itself once its tweens have.
    const int id = sequence.Id();
    Step(60 * 4);
    EXPECT_EQ(engine.Sequence(id), nullptr);
}

TEST_F(TweenCallbacks, ATweenOfADestroyedObjectIsDroppedSilentlyAtTheNextUpdate) {
    SceneObject& object = Make();
    bool completed = false;
    int updates = 0;
    const int id = engine.Value(object, 0.0f, 1.0f, 0.05f)
                       .SetOnUpdate([&](float) { ++updates; })
                       .SetOnComplete([&] { completed = true; })
                       .Id();
    Step();
    world.Destroy(object);  // at the end of the frame
    Step();
    EXPECT_EQ(updates, 2);
    EXPECT_TRUE(engine.IsTweening(id));
    Step(5);
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(engine.IsTweening(id));
}

TEST_F(TweenCallbacks, CancelAllEndsEveryTweenOfOneObject) {
    SceneObject& a = Make("a");
    SceneObject& b = Make("b");
    const int a1 = engine.DelayedCall(a, 1, [] {}).Id();
    const int a2 = engine.Value(a, 0.0f, 1.0f, 1).Id();
    const int b1 = engine.DelayedCall(b, 1, [] {}).Id();
    engine.CancelAll(a);
    EXPECT_FALSE(engine.IsTweening(a1));
    EXPECT_FALSE(engine.IsTweening(a2));
    EXPECT_TRUE(engine.IsTweening(b1));
}

// The object's tweens are found in the creation order but freed in slot order, so that the next
// tween takes the highest of their slots, whatever order they were started in.
TEST_F(TweenCallbacks, CancelAllFreesInSlotOrderSoTheNextTweenTakesTheHighestSlot) {
    TweenEngine small(4, 1);
    SceneObject& a = Make("a");
    const int filler = small.DelayedCall({}, 1, [] {}).Id();  // slot 0
    small.DelayedCall({}, 1, [] {});                          // slot 1
    small.DelayedCall(a, 1, [] {});                           // slot 2
    small.Cancel(filler);
    const int early = small.DelayedCall(a, 1, [] {}).Id();  // slot 0, started after slot 2's
    ASSERT_EQ(early & 0xFFFF, 0);
    small.CancelAll(a);
    EXPECT_EQ(small.LiveTweenCount(), 1);
    EXPECT_EQ(small.DelayedCall({}, 1, [] {}).Id() & 0xFFFF, 2);
}

// A cancelled tween's callables die as its slot is freed; one whose captures start a tween as they
// die (a guard that "finishes up" in its destructor) must find the slot already clean, since the new
// tween may take that very slot.
TEST_F(TweenCallbacks, ATweenStartedAsACancelledTweensCallbacksDieKeepsItsSettings) {
    struct StartsATweenWhenDestroyed {
        TweenEngine* engine;
        bool* done;
        ~StartsATweenWhenDestroyed() { engine->DelayedCall({}, 0.5f, [d = done] { *d = true; }); }
    };
    bool done = false;
    auto guard = std::make_shared<StartsATweenWhenDestroyed>(&engine, &done);
    const int id = engine.DelayedCall({}, 1.0f, [g = std::move(guard)] {}).Id();
    Step();
    engine.Cancel(id);
    EXPECT_EQ(engine.LiveTweenCount(), 1);
    Step(20);
    EXPECT_FALSE(done);
    Step(20);
    EXPECT_TRUE(done);
}

TEST_F(TweenCallbacks, DestroyOnCompleteDestroysTheBoundObject) {
    SceneObject& object = Make();
    const Ref<SceneObject> ref(object);
    engine.Value(object, 0.0f, 1.0f, 0.01f).SetDestroyOnComplete(true);
    Step();
    EXPECT_FALSE(ref.IsAlive());
}

TEST_F(TweenCallbacks, ACallbackMayCancelItselfAndStartAnotherTweenInItsSlot) {
    int handle = -1;
    int everyRuns = 0;
    int afterRuns = 0;
    handle = engine
                 .DelayedCall({}, FRAME,
                              [&] {
                                  ++everyRuns;
                                  engine.Cancel(handle);
                                  // Takes the slot just freed: the running callback must survive that.
                                  handle = engine.DelayedCall({}, FRAME, [&] { ++afterRuns; })
                                               .SetOnComplete([&] { ++afterRuns; })
                                               .Id();
                              })
                 .SetRepeat(-1)
                 .Id();
    const int firstSlot = handle & 0xFFFF;
    Step();
    EXPECT_EQ(everyRuns, 1);
    EXPECT_EQ(handle & 0xFFFF, firstSlot);
    EXPECT_EQ(afterRuns, 0);  // started inside the pass: waits for the next one
    Step(3);
    EXPECT_EQ(everyRuns, 1);
    EXPECT_EQ(afterRuns, 1);  // the second SetOnComplete replaced the first
}

TEST_F(TweenCallbacks, ACallbackMayCancelOrCompleteOtherTweensAndDestroyObjects) {
    SceneObject& victim = Make("victim");
    std::vector<int> order;
    int later = -1;
    int boundUpdates = 0;
    TweenDescriptor& first = engine.DelayedCall({}, 0, [&] {
        order.push_back(1);
        engine.Cancel(later);
        world.DestroyImmediate(victim);
    });
    (void)first;
    later = engine.DelayedCall({}, 0, [&] { order.push_back(2); }).Id();
    engine.Value(victim, 0.0f, 1.0f, 1).SetOnUpdate([&](float) { ++boundUpdates; });
    // A tween whose completion runs the first part of another: update-now from inside a callback.
    TweenDescriptor& target = engine.Value({}, 0.0f, 1.0f, 1);
    const int targetId = target.Id();
    engine.DelayedCall({}, 0, [&] {
        order.push_back(3);
        if (TweenDescriptor* d = engine.Descriptor(targetId)) {
            d->SetElapsed(1).UpdateNow();
        }
    });
    Step();
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
    EXPECT_EQ(boundUpdates, 0);
    Step();
    EXPECT_FALSE(engine.IsTweening(targetId));
    EXPECT_EQ(engine.LiveTweenCount(), 0);
}

TEST_F(TweenCallbacks, OnCompleteSeesItsOwnTweenEndedAndItsSlotReusable) {
    int id = -1;
    bool wasTweening = true;
    int next = -1;
    id = engine
             .DelayedCall({}, 0,
                          [&] {
                              wasTweening = engine.IsTweening(id);
                              next = engine.DelayedCall({}, 1, [] {}).Id();
                          })
             .Id();
    Step();
    EXPECT_FALSE(wasTweening);
    EXPECT_EQ(next & 0xFFFF, id & 0xFFFF);
}

TEST_F(TweenCallbacks, AFloatCallbackMayEndItsTweenAndHandTheSlotToANewOne) {
    int id = -1;
    int next = -1;
    std::vector<int> seen;
    int nextUpdates = 0;
    auto marks = std::make_shared<std::vector<int>>(std::vector<int>{4, 5});
    id = engine.Value({}, 0.0f, 1.0f, 1)
             .SetOnUpdate([&, marks](float) {
                 engine.Cancel(id);
                 next = engine.Value({}, 0.0f, 1.0f, 1).SetOnUpdate([&](float) { ++nextUpdates; }).Id();
                 seen = *marks;  // its captures outlive the cancel and the new tween in its slot
             })
             .Id();
    marks.reset();
    Step();
    EXPECT_EQ(seen, (std::vector<int>{4, 5}));
    EXPECT_FALSE(engine.IsTweening(id));
    EXPECT_EQ(next & 0xFFFF, id & 0xFFFF);
    EXPECT_EQ(nextUpdates, 0);  // started inside the pass
    Step(2);
    EXPECT_EQ(nextUpdates, 2);
    EXPECT_EQ(engine.LiveTweenCount(), 1);
}

TEST_F(TweenCallbacks, AFloatCallbackMayReplaceItselfAndUpdateItsOwnTweenNow) {
    std::vector<float> first;
    std::vector<float> second;
    TweenDescriptor& d = engine.Value({}, 0.0f, 1.0f, 10 * FRAME);
    const int id = d.Id();
    d.SetOnUpdate([&](float v) {
        first.push_back(v);
        TweenDescriptor* self = engine.Descriptor(id);
        ASSERT_NE(self, nullptr);
        self->UpdateNow();  // steps again, without calling the callback that is running
        self->SetOnUpdate([&](float w) { second.push_back(w); });
    });
    Step();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_FLOAT_EQ(first[0], 0.1f);
    EXPECT_TRUE(second.empty());
    Step();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_FLOAT_EQ(second[0], 0.3f);  // the update-now inside counted a frame
    EXPECT_EQ(first.size(), 1u);
}

TEST_F(TweenCallbacks, TheFloatCallbackRunsBeforeTheOtherUpdateCallbacksEveryUpdate) {
    std::vector<char> calls;
    Vec3 last{0, 0, 0};
    engine.Value({}, Vec3{0, 0, 0}, Vec3{2, 4, 6}, 4 * FRAME)
        .SetOnUpdateVector3([&](Vec3 v) {
            calls.push_back('v');
            last = v;
        })
        .SetOnUpdate([&](float) { calls.push_back('f'); });
    Step(2);
    EXPECT_EQ(calls, (std::vector<char>{'f', 'v', 'f', 'v'}));
    EXPECT_FLOAT_EQ(last.y, 2);
}

}  // namespace
}  // namespace sw::platform::test
