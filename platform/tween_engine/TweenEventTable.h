#pragma once
// The engine's event listeners: a fixed table of MAX_EVENTS event ids x MAX_LISTENERS slots, each
// slot a (scene object, callback) pair. Listeners are never removed: a slot whose object has been
// destroyed is emptied at the next dispatch of its event, or reused by the next add.

#include <any>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"

namespace sw::platform {

struct TweenEvent {
    int id = 0;
    std::any data;
};

using TweenEventCallback = std::function<void(const TweenEvent&)>;

// What makes two listener callbacks "equal": the same member function of the same object. A key
// left empty never equals another, so each plain callback added is a listener of its own.
struct ListenerKey {
    const void* object = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> method{};

    template <typename T, typename Method>
    static ListenerKey Of(const T* object, Method method) {
        static_assert(sizeof(Method) <= sizeof(ListenerKey::method), "member pointer too large");
        ListenerKey key;
        key.object = object;
        std::memcpy(key.method.data(), &method, sizeof(Method));
        return key;
    }
    [[nodiscard]] bool IsEmpty() const { return object == nullptr; }
    friend bool operator==(const ListenerKey&, const ListenerKey&) = default;
};

class TweenEventTable {
  public:
    static constexpr int MAX_EVENTS = 20;
    static constexpr int MAX_LISTENERS = 30;
    // Dispatches nested deeper than this (a listener that sends its own event every time it
    // hears it) are refused with an error instead of running the stack out.
    static constexpr int MAX_NESTED_DISPATCHES = 64;

    TweenEventTable();

    // Walks the event's slots in order and takes the first free one (object destroyed or no
    // callback), unless a taken slot before it holds the same object with an equal callback.
    // Logs an error and adds nothing when all slots are taken or the id is out of range.
    // Returns whether the listener was added.
    bool Add(int eventId, Ref<SceneObject> object, TweenEventCallback callback, ListenerKey key = {});
    // Calls every listener of the event whose object still lives, in slot order, each with a new
    // event record; slots of destroyed objects are emptied. Listeners may add listeners, dispatch
    // (their own event too: the nested dispatch calls every listener, the one running included)
    // and start or cancel tweens.
    void Dispatch(int eventId, const std::any& data = {});

    // Listeners in the event's slots right now (live or not yet swept).
    [[nodiscard]] int CountListeners(int eventId) const;

  private:
    struct Slot {
        Ref<SceneObject> object;
        // Shared with a dispatch that is calling it, so that the slot can be emptied or taken by
        // a new listener while its callback runs.
        std::shared_ptr<const TweenEventCallback> callback;
        ListenerKey key;
    };
    [[nodiscard]] static bool IsFree(const Slot& slot);
    [[nodiscard]] Slot& At(int eventId, int slot) {
        return slots_[static_cast<std::size_t>(eventId * MAX_LISTENERS + slot)];
    }

    std::vector<Slot> slots_;
    int depth_ = 0;  // dispatches running, one inside the other
};

}  // namespace sw::platform
