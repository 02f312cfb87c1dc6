/*
 * Turns the raw overlaps of a physics step into enter, stay and exit callbacks. Overlaps gather in
 * found_, and Commit sorts them, merges them with the previous step's pairs_ and sends the events
 * only once the new table is in place. Forget cuts a collider's pairs out of that same table,
 * possibly from inside a callback, so Commit looks each pair up again before an enter or a stay.
 */
#include "platform/physics/detail/TriggerTracker.h"

#include <algorithm>
#include <cassert>

#include "platform/physics/Collider.h"

namespace sw::platform::physics_detail {

std::uint64_t TriggerTracker::KeyOf(std::uint32_t serialA, std::uint32_t serialB) {
    const std::uint32_t low = std::min(serialA, serialB);
    const std::uint32_t high = std::max(serialA, serialB);
    // Serials 7 and 3 give 3 in the upper half and 7 in the lower, whichever comes first; Forget
    // splits the key the same way.
    return (std::uint64_t{low} << 32) | high;
}

void TriggerTracker::Found(std::uint32_t serialA, Collider& a, std::uint32_t serialB, Collider& b) {
    // The colliders swap along with their serials, so `a` belongs to the upper half of the key.
    if (serialA > serialB) {
        found_.push_back({KeyOf(serialA, serialB), &b, &a, false});
    } else {
        found_.push_back({KeyOf(serialA, serialB), &a, &b, false});
    }
}

TriggerTracker::Pair* TriggerTracker::Find(std::uint64_t key) {
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                               [](const Pair& pair, std::uint64_t k) { return pair.key < k; });
    return it != pairs_.end() && it->key == key ? &*it : nullptr;
}

TriggerTracker::Pair* TriggerTracker::Find(const Placed& placed) {
    // The slot is right until a Forget shifts the table; after that the binary search finds the
    // pair, or null if it is gone.
    if (placed.index < pairs_.size() && pairs_[placed.index].key == placed.key) return &pairs_[placed.index];
    return Find(placed.key);
}

void TriggerTracker::Commit(TriggerSink& sink) {
    assert(!committing_ && "a trigger callback ran a physics step");
    committing_ = true;
    std::sort(found_.begin(), found_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
    found_.erase(std::unique(found_.begin(), found_.end(),
                             [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                 found_.end());

    // Merge the old pairs with the new, both sorted.
    exits_.clear();
    enters_.clear();
    stays_.clear();
    next_.clear();
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < pairs_.size() || j < found_.size()) {
        // With old keys 1, 2 and new keys 2, 3, key 1 exits, 2 is kept and 3 enters.
        if (j == found_.size() || (i < pairs_.size() && pairs_[i].key < found_[j].key)) {
            const Pair& gone = pairs_[i++];
            if (gone.entered) exits_.push_back({gone.key, Ref<Collider>(gone.a), Ref<Collider>(gone.b)});
        } else if (i == pairs_.size() || found_[j].key < pairs_[i].key) {
            enters_.push_back({found_[j].key, next_.size()});
            next_.push_back(found_[j]);
            ++j;
        } else {
            Pair kept = found_[j++];
            // The new overlap knows nothing of past callbacks, so the flag comes from the old
            // pair; without it each step would send a fresh enter.
            kept.entered = pairs_[i++].entered;
            (kept.entered ? stays_ : enters_).push_back({kept.key, next_.size()});
            next_.push_back(kept);
        }
    }
    pairs_.swap(next_);

    // The pairs have left the table already, so a callback that disables one of these colliders
    // cannot send a second exit.
    for (const Queued& exit : exits_) {
        Collider* a = exit.a.Get();
        Collider* b = exit.b.Get();
        if (a && b) sink.Send(TriggerEvent::Exit, *a, *b);
    }
    for (const Placed& placed : enters_) {
        Pair* pair = Find(placed);
        if (!pair || pair->entered) continue;  // forgotten by an earlier callback
        // Set before sending, so that a Forget from inside this enter callback still sends the
        // exit.
        pair->entered = true;
        // Copied out first, since the callback may erase pairs and leave `pair` pointing at
        // another one.
        Collider* a = pair->a;
        Collider* b = pair->b;
        sink.Send(TriggerEvent::Enter, *a, *b);
    }
    for (const Placed& placed : stays_) {
        Pair* pair = Find(placed);
        if (!pair || !pair->entered) continue;
        Collider* a = pair->a;
        Collider* b = pair->b;
        sink.Send(TriggerEvent::Stay, *a, *b);
    }
    committing_ = false;
}

void TriggerTracker::Forget(std::uint32_t serial, TriggerSink& sink) {
    // A local list, because this can run inside Commit while exits_ is being walked.
    std::vector<Queued> exits;
    std::erase_if(pairs_, [&](const Pair& pair) {
        const bool involved = static_cast<std::uint32_t>(pair.key >> 32) == serial ||
                              static_cast<std::uint32_t>(pair.key) == serial;
        if (involved && pair.entered)
            exits.push_back({pair.key, Ref<Collider>(pair.a), Ref<Collider>(pair.b)});
        return involved;
    });
    for (const Queued& exit : exits) {
        Collider* a = exit.a.Get();
        Collider* b = exit.b.Get();
        if (a && b) sink.Send(TriggerEvent::Exit, *a, *b);
    }
}

}  // namespace sw::platform::physics_detail
