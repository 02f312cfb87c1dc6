#include "platform/tween_engine/TweenEventTable.h"

#include "platform/core/Log.h"

namespace sw::platform {

TweenEventTable::TweenEventTable() : slots_(static_cast<std::size_t>(MAX_EVENTS * MAX_LISTENERS)) {}

bool TweenEventTable::IsFree(const Slot& slot) {
    return !slot.running && (!slot.callback || !slot.object.IsAlive());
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
            slot.callback = std::move(callback);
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
    for (int i = 0; i < MAX_LISTENERS; ++i) {
        Slot& slot = At(eventId, i);
        if (!slot.callback) continue;
        if (!slot.object.IsAlive()) {
            slot.callback = nullptr;
            slot.object.Reset();
            slot.key = {};
            continue;
        }
        // The callback runs from a local so that the slot can be read and written meanwhile; the
        // running flag keeps adds from reusing it (a listener dispatching its own event is not
        // called again from inside itself).
        TweenEventCallback callback = std::move(slot.callback);
        slot.callback = nullptr;
        slot.running = true;
        callback(TweenEvent{eventId, data});
        Slot& after = At(eventId, i);
        after.running = false;
        after.callback = std::move(callback);
    }
}

int TweenEventTable::CountListeners(int eventId) const {
    if (eventId < 0 || eventId >= MAX_EVENTS) return 0;
    int count = 0;
    for (int i = 0; i < MAX_LISTENERS; ++i) {
        const Slot& slot = slots_[static_cast<std::size_t>(eventId * MAX_LISTENERS + i)];
        if (slot.callback || slot.running) ++count;
    }
    return count;
}

}  // namespace sw::platform
