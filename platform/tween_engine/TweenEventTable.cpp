/*
 * Registers callbacks against numbered events and calls them back in slot order. Add and Dispatch
 * share one flat array, a row of slots per event, and a slot's own contents tell whether it is
 * free, so there is no separate list of listeners. Dispatch reads the row live while callbacks may
 * be adding to it, and a depth counter bounds the recursion.
 */
#include "platform/tween_engine/TweenEventTable.h"

#include "platform/core/Log.h"

namespace sw::platform {

TweenEventTable::TweenEventTable() : slots_(static_cast<std::size_t>(MAX_EVENTS * MAX_LISTENERS)) {}

bool TweenEventTable::IsFree(const Slot& slot) {
    return !slot.callback || !slot.object.IsAlive();
}

bool TweenEventTable::Add(int eventId, Ref<SceneObject> object, TweenEventCallback callback,
                          ListenerKey key) {
    if (eventId < 0 || eventId >= MAX_EVENTS) {
        LogError("tweening: event id {} is outside the listener table (0..{})", eventId, MAX_EVENTS - 1);
        return false;
    }
    for (int i = 0; i < MAX_LISTENERS; ++i) {
        Slot& slot = At(eventId, i);
        if (IsFree(slot)) {
            slot.object = object;
            // An empty callback is stored as null, so the slot still counts as free and Dispatch
            // passes over it.
            slot.callback =
                callback ? std::make_shared<const TweenEventCallback>(std::move(callback)) : nullptr;
            slot.key = key;
            return true;
        }
        if (!key.IsEmpty() && slot.object == object && slot.key == key) return false;
    }
    LogError("tweening: all {} listener slots of event {} are taken; listener not added", MAX_LISTENERS,
             eventId);
    return false;
}

void TweenEventTable::Dispatch(int eventId, const std::any& data) {
    if (eventId < 0 || eventId >= MAX_EVENTS) {
        LogError("tweening: event id {} is outside the listener table (0..{})", eventId, MAX_EVENTS - 1);
        return;
    }
    // Tested before the increment: depths 0 to 63 run, and a 65th dispatch inside 64 others is
    // refused.
    if (depth_ >= MAX_NESTED_DISPATCHES) {
        LogError(
            "tweening: event {} dispatched {} dispatches deep; a listener keeps sending the event it hears",
            eventId, depth_);
        return;
    }
    ++depth_;
    // A listener added by a running callback is called in this same walk if it lands in a later
    // slot, otherwise from the next dispatch on.
    for (int i = 0; i < MAX_LISTENERS; ++i) {
        Slot& slot = At(eventId, i);
        if (!slot.callback) continue;
        if (!slot.object.IsAlive()) {
            slot.callback = nullptr;
            slot.object.Reset();
            slot.key = {};
            continue;
        }
        // A copy of the handle keeps the callback alive if the slot is emptied or reused while it
        // runs; the slot itself stays as it is, so a nested dispatch calls this listener too.
        const std::shared_ptr<const TweenEventCallback> callback = slot.callback;
        (*callback)(TweenEvent{eventId, data});
    }
    --depth_;
}

int TweenEventTable::CountListeners(int eventId) const {
    if (eventId < 0 || eventId >= MAX_EVENTS) return 0;
    int count = 0;
    for (int i = 0; i < MAX_LISTENERS; ++i) {
        // Row by event, as in At: event 2, slot 5 is element 2 * 30 + 5 = 65.
        const Slot& slot = slots_[static_cast<std::size_t>(eventId * MAX_LISTENERS + i)];
        if (slot.callback) ++count;
    }
    return count;
}

}  // namespace sw::platform
