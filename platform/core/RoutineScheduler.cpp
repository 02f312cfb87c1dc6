/*
 * Drives coroutines from one suspension to the next. Start takes over a routine's handle, runs it
 * at once through Run and keeps its entry if it is still waiting; each Resume pass then drops
 * entries whose owner is gone or inactive and runs those that IsDue lets through. Run works on the
 * innermost coroutine of the entry's stack, pushing nested routines and popping finished ones.
 * Routines can start or stop others while they run, so stopped entries are only flagged, and
 * Compact erases them when depth_ is 0.
 */
#include "platform/core/RoutineScheduler.h"

#include <exception>

#include "platform/core/Behaviour.h"
#include "platform/core/FrameTime.h"
#include "platform/core/Log.h"

namespace sw::platform {

// Swallowing the exception lets the coroutine reach its final suspend point, so Run treats it as
// finished and a routine awaiting it carries on.
void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        LogError("routine stopped by an exception: {}", e.what());
    } catch (...) {
        LogError("routine stopped by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    // Release empties handle_, so only a routine that was never handed over still owns a frame
    // here.
    if (handle_) handle_.destroy();
}

RoutineScheduler::~RoutineScheduler() {
    for (Entry& entry : entries_)
        Destroy(entry);
}

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine, const FrameTime& time) {
    if (!routine.IsValid()) return {};
    Entry entry;
    entry.id = nextId_++;
    entry.owner = Ref<Behaviour>(owner);
    entry.stack.push_back(routine.Release());
    const RoutineHandle handle{entry.id};
    entries_.push_back(std::move(entry));
    // The entry may move while it runs (a routine can start another), so run it by index.
    const std::size_t index = entries_.size() - 1;
    // The raised depth keeps nested calls from compacting, so index still names this entry after
    // Run.
    ++depth_;
    const bool alive = Run(entries_[index], time);
    --depth_;
    if (!alive) {
        Destroy(entries_[index]);
        if (depth_ == 0) Compact();
        return {};
    }
    return handle;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (Entry& entry : entries_) {
        if (entry.id == handle.id && !entry.stopped) {
            entry.stopped = true;
            // A running coroutine can't be destroyed from within itself; the flag makes Run return
            // false, and Run's caller destroys it.
            if (!entry.running) Destroy(entry);
        }
    }
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
    for (Entry& entry : entries_) {
        if (!entry.stopped && entry.owner.Id() == owner.GetObjectId()) {
            entry.stopped = true;
            if (!entry.running) Destroy(entry);
        }
    }
}

std::size_t RoutineScheduler::Count() const {
    std::size_t n = 0;
    for (const Entry& entry : entries_)
        n += entry.stopped ? 0 : 1;
    return n;
}

bool RoutineScheduler::IsDue(const RoutineWait& wait, const FrameTime& time, bool endOfFrame) {
    using Kind = RoutineWait::Kind;
    if (endOfFrame) return wait.kind == Kind::EndOfFrame;
    switch (wait.kind) {
        case Kind::None:
        case Kind::NextFrame:
            return time.frameCount > wait.frame;
        case Kind::ScaledSeconds:
            return time.time >= wait.deadline;
        case Kind::UnscaledSeconds:
            return time.unscaledTime >= wait.deadline;
        case Kind::Until:
            // The frame test comes first, so the condition isn't called in the frame the wait
            // began; an empty condition counts as met.
            return time.frameCount > wait.frame && (!wait.condition || wait.condition());
        case Kind::EndOfFrame:
            return false;
    }
    return false;
}

void RoutineScheduler::Resume(const FrameTime& time, bool endOfFrame) {
    ++depth_;
    // Routines started during this pass wait at least until the next one.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].stopped) continue;
        Behaviour* owner = entries_[i].owner.Get();
        if (!owner || !owner->IsActiveAndEnabled()) {
            entries_[i].stopped = true;
            Destroy(entries_[i]);
            continue;
        }
        if (!IsDue(entries_[i].stack.back().promise().wait, time, endOfFrame)) continue;
        if (!Run(entries_[i], time)) Destroy(entries_[i]);
    }
    --depth_;
    if (depth_ == 0) Compact();
}

bool RoutineScheduler::Run(Entry& entry, const FrameTime& time) {
    const std::uint64_t id = entry.id;
    auto find = [this, id]() -> Entry* {
        for (Entry& e : entries_) {
            if (e.id == id) return &e;
        }
        return nullptr;
    };
    Entry* current = &entry;
    current->running = true;
    while (true) {
        Routine::Handle top = current->stack.back();
        top.resume();
        current = find();  // the vector may have grown while the routine ran
        if (!current) return false;
        if (current->stopped) {
            current->running = false;
            return false;
        }
        Routine::promise_type& promise = top.promise();
        if (promise.child) {
            // Clearing child keeps it from being pushed again when the parent resumes.
            current->stack.push_back(std::exchange(promise.child, {}));
            continue;  // a nested routine starts at once
        }
        if (top.done()) {
            top.destroy();
            current->stack.pop_back();
            if (current->stack.empty()) {
                current->running = false;
                return false;
            }
            continue;  // the waiting routine goes on in the same frame
        }
        RoutineWait& wait = promise.wait;
        // The awaiter has no clock, so the wait is stamped here: 0.5 s awaited at time 2.0 gives
        // deadline 2.5, met by the first pass at 2.5 or later.
        if (wait.fresh) {
            wait.fresh = false;
            wait.frame = time.frameCount;
            if (wait.kind == RoutineWait::Kind::ScaledSeconds) wait.deadline = time.time + wait.seconds;
            if (wait.kind == RoutineWait::Kind::UnscaledSeconds)
                wait.deadline = time.unscaledTime + wait.seconds;
        }
        // The waiting one is always the top of the stack.
        current->running = false;
        return true;
    }
}

void RoutineScheduler::Destroy(Entry& entry) {
    // Innermost first, so a nested frame goes before the routine waiting on it; with the stack
    // cleared, a second call destroys nothing.
    for (auto it = entry.stack.rbegin(); it != entry.stack.rend(); ++it)
        it->destroy();
    entry.stack.clear();
    entry.stopped = true;
}

// Erasing shifts entries, so callers come here only at depth 0, when no pass or Run relies on an
// index or pointer.
void RoutineScheduler::Compact() {
    std::erase_if(entries_, [](const Entry& e) { return e.stopped; });
}

}  // namespace sw::platform
