// The event listener table.

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "tests/platform/tween_engine/TweenTestWorld.h"

namespace sw::platform::test {
namespace {

using TweenListeners = TweenTest;

struct Listener {
    std::vector<int>* log;
    int tag;
    void OnEvent(const TweenEvent&) { log->push_back(tag); }
};

TEST_F(TweenListeners, DispatchCallsLiveListenersInSlotOrderWithTheData) {
    TweenEventTable& events = engine.Events();
    SceneObject& a = Make("a");
    SceneObject& b = Make("b");
    std::vector<std::string> seen;
    events.Add(
        3, a, [&](const TweenEvent& e) { seen.push_back("a" + std::to_string(std::any_cast<int>(e.data))); });
    events.Add(3, b, [&](const TweenEvent& e) { seen.push_back("b" + std::to_string(e.id)); });
    events.Add(4, a, [&](const TweenEvent&) { seen.push_back("other event"); });
    events.Dispatch(3, 7);
    EXPECT_EQ(seen, (std::vector<std::string>{"a7", "b3"}));
}

TEST_F(TweenListeners, ADestroyedObjectsSlotIsSkippedEmptiedAndReused) {
    TweenEventTable& events = engine.Events();
    std::vector<int> calls;
    SceneObject& gone = Make("gone");
    SceneObject& stays = Make("stays");
    events.Add(4, gone, [&](const TweenEvent&) { calls.push_back(1); });
    events.Add(4, stays, [&](const TweenEvent&) { calls.push_back(2); });
    world.DestroyImmediate(gone);
    EXPECT_EQ(events.CountListeners(4), 2);
    events.Dispatch(4);
    EXPECT_EQ(calls, std::vector<int>{2});
    EXPECT_EQ(events.CountListeners(4), 1);
    // The freed first slot takes the next listener, which therefore runs first.
    events.Add(4, stays, [&](const TweenEvent&) { calls.push_back(3); });
    events.Dispatch(4);
    EXPECT_EQ(calls, (std::vector<int>{2, 3, 2}));
}

TEST_F(TweenListeners, TheSameMethodOfTheSameObjectIsAddedOnceUnlessAFreeSlotComesFirst) {
    TweenEventTable& events = engine.Events();
    std::vector<int> log;
    Listener listener{&log, 1};
    SceneObject& owner = Make();
    const auto add = [&] {
        return events.Add(
            5, owner, [&listener](const TweenEvent& e) { listener.OnEvent(e); },
            ListenerKey::Of(&listener, &Listener::OnEvent));
    };
    EXPECT_TRUE(add());
    EXPECT_FALSE(add());
    // Plain callbacks carry no key and are never equal.
    EXPECT_TRUE(events.Add(5, owner, [&](const TweenEvent&) { log.push_back(2); }));
    EXPECT_TRUE(events.Add(5, owner, [&](const TweenEvent&) { log.push_back(2); }));
    events.Dispatch(5);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 2}));

    // A free slot met before the duplicate takes the listener.
    SceneObject& early = Make("early");
    TweenEventTable fresh;
    fresh.Add(6, early, [](const TweenEvent&) {});
    fresh.Add(
        6, owner, [&listener](const TweenEvent& e) { listener.OnEvent(e); },
        ListenerKey::Of(&listener, &Listener::OnEvent));
    world.DestroyImmediate(early);
    EXPECT_TRUE(fresh.Add(
        6, owner, [&listener](const TweenEvent& e) { listener.OnEvent(e); },
        ListenerKey::Of(&listener, &Listener::OnEvent)));
}

TEST_F(TweenListeners, TheThirtyFirstListenerIsRefusedWithAnError) {
    TweenEventTable& events = engine.Events();
    SceneObject& owner = Make();
    int calls = 0;
    for (int i = 0; i < TweenEventTable::MAX_LISTENERS; ++i) {
        ASSERT_TRUE(events.Add(8, owner, [&](const TweenEvent&) { ++calls; }));
    }
    LogCapture log;
    EXPECT_FALSE(events.Add(8, owner, [&](const TweenEvent&) { calls += 1000; }));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    events.Dispatch(8);
    EXPECT_EQ(calls, 30);
    EXPECT_FALSE(events.Add(TweenEventTable::MAX_EVENTS, owner, [](const TweenEvent&) {}));
    EXPECT_FALSE(events.Add(-1, owner, [](const TweenEvent&) {}));
}

TEST_F(TweenListeners, ListenersMayAddListenersDispatchAndDestroyObjects) {
    TweenEventTable& events = engine.Events();
    SceneObject& first = Make("first");
    SceneObject& victim = Make("victim");
    std::vector<std::string> seen;
    events.Add(1, first, [&](const TweenEvent&) {
        seen.push_back("first");
        world.DestroyImmediate(victim);
        events.Add(1, first, [&](const TweenEvent&) { seen.push_back("added"); });
        events.Dispatch(2);
    });
    events.Add(1, victim, [&](const TweenEvent&) { seen.push_back("victim"); });
    events.Add(2, first, [&](const TweenEvent&) { seen.push_back("nested"); });
    events.Dispatch(1);
    // The victim's slot was free when the new listener came, so it took it and runs in this pass.
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "nested", "added"}));
}

// A dispatch from inside a listener walks the slots like any other: the listener that sent it is
// called again, and everyone hears the nested event before the outer one goes on.
TEST_F(TweenListeners, AListenerThatDispatchesItsOwnEventHearsTheNestedDispatch) {
    TweenEventTable& events = engine.Events();
    SceneObject& a = Make("a");
    SceneObject& b = Make("b");
    std::vector<std::string> seen;
    int heard = 0;
    events.Add(3, a, [&](const TweenEvent&) {
        seen.push_back("a" + std::to_string(++heard));
        if (heard == 1) events.Dispatch(3);
    });
    events.Add(3, b, [&](const TweenEvent&) { seen.push_back("b"); });
    events.Dispatch(3);
    EXPECT_EQ(seen, (std::vector<std::string>{"a1", "a2", "b", "b"}));
}

TEST_F(TweenListeners, AListenerThatAlwaysResendsItsEventIsStoppedWithAnError) {
    TweenEventTable& events = engine.Events();
    SceneObject& echo = Make("echo");
    int calls = 0;
    events.Add(7, echo, [&](const TweenEvent&) {
        ++calls;
        events.Dispatch(7);
    });
    LogCapture log;
    events.Dispatch(7);
    EXPECT_EQ(calls, TweenEventTable::MAX_NESTED_DISPATCHES);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    // The table works on afterwards.
    SceneObject& quiet = Make("quiet");
    int quietCalls = 0;
    events.Add(8, quiet, [&](const TweenEvent&) { ++quietCalls; });
    events.Dispatch(8);
    EXPECT_EQ(quietCalls, 1);
}

// A listener whose own object goes while it runs frees its slot, and a new listener may take the slot
// at once; the running one carries on with what it holds.
TEST_F(TweenListeners, AListenerMayLoseItsSlotWhileItRuns) {
    TweenEventTable& events = engine.Events();
    SceneObject& doomed = Make("doomed");
    SceneObject& heir = Make("heir");
    std::vector<std::string> seen;
    const std::string name = "a listener with a name too long for any small-string buffer";
    events.Add(9, doomed, [&, name](const TweenEvent&) {
        world.DestroyImmediate(doomed);
        events.Add(9, heir, [&](const TweenEvent&) { seen.push_back("heir"); });
        seen.push_back(name);
    });
    events.Dispatch(9);
    events.Dispatch(9);
    EXPECT_EQ(seen, (std::vector<std::string>{name, "heir"}));
}

}  // namespace
}  // namespace sw::platform::test
