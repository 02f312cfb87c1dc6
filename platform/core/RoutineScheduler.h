#pragma once
// Runs the routines of every behaviour: each entry is a stack of coroutines (a routine and the
// nested routines it waits on), owned by one behaviour.

#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace sw::platform {

class Behaviour;
struct FrameTime;

class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Behaviour& owner, Routine routine, const FrameTime& time);
    void Stop(RoutineHandle handle);
    void StopAll(const Behaviour& owner);
    // Resumes routines whose waits are over; endOfFrame picks the WaitEndOfFrame ones.
    void Resume(const FrameTime& time, bool endOfFrame);
    [[nodiscard]] std::size_t Count() const;

  private:
    struct Entry {
        std::uint64_t id = 0;
        Ref<Behaviour> owner;
        std::vector<Routine::Handle> stack;  // innermost last
        bool running = false;
        bool stopped = false;
    };

    // Runs the entry until it waits or ends; returns false when it ended.
    bool Run(Entry& entry, const FrameTime& time);
    static bool IsDue(const RoutineWait& wait, const FrameTime& time, bool endOfFrame);
    static void Destroy(Entry& entry);
    void Compact();

    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    int depth_ = 0;  // Resume nesting, so that entries are not compacted under a running loop
};

}  // namespace sw::platform
