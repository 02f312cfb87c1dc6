#pragma once
// The trigger pairs of the last physics step and the callbacks that follow from a new step's pairs.
// A pair is named by the serial numbers of its two colliders (smaller first), so a collider that
// leaves and rejoins the world starts fresh pairs. Callbacks may disable, destroy or create
// colliders: every queued callback re-checks its pair first, and a pair whose enter was never
// delivered never gets an exit.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Object.h"

namespace sw::platform {
class Collider;
}

namespace sw::platform::physics_detail {

enum class TriggerEvent : std::uint8_t { Enter, Stay, Exit };

class TriggerSink {
  public:
    virtual ~TriggerSink() = default;
    // `a` is the collider with the smaller serial number.
    virtual void Send(TriggerEvent event, Collider& a, Collider& b) = 0;
};

class TriggerTracker {
  public:
    struct Pair {
        std::uint64_t key = 0;
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool entered = false;
    };

    [[nodiscard]] static std::uint64_t KeyOf(std::uint32_t serialA, std::uint32_t serialB);

    // This step's overlaps, in any order, duplicates allowed; then Commit.
    void BeginStep() { found_.clear(); }
    void Found(std::uint32_t serialA, Collider& a, std::uint32_t serialB, Collider& b);
    // Replaces the pairs with this step's and sends exits, then enters, then stays.
    void Commit(TriggerSink& sink);

    // Drops every pair of a collider that leaves the world, sending exits for the entered ones.
    void Forget(std::uint32_t serial, TriggerSink& sink);

    [[nodiscard]] int Count() const { return static_cast<int>(pairs_.size()); }
    [[nodiscard]] const std::vector<Pair>& Pairs() const { return pairs_; }

  private:
    struct Queued {
        std::uint64_t key;
        Ref<Collider> a;
        Ref<Collider> b;
    };
    // Where a pair was put by the merge; a callback that forgets pairs shifts the rest, so the
    // slot is checked against the key before it is trusted.
    struct Placed {
        std::uint64_t key;
        std::size_t index;
    };
    Pair* Find(std::uint64_t key);
    Pair* Find(const Placed& placed);

    std::vector<Pair> pairs_;  // sorted by key
    std::vector<Pair> found_;
    std::vector<Pair> next_;
    std::vector<Queued> exits_;
    std::vector<Placed> enters_;
    std::vector<Placed> stays_;
    bool committing_ = false;
};

}  // namespace sw::platform::physics_detail
