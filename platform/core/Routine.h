#pragma once
// Routines: behaviour code that runs across frames, written as C++20 coroutines.
//
//   Routine Blink() {
//       while (true) {
//           renderer.SetVisible(false);
//           co_await WaitSeconds{0.1f};
//           renderer.SetVisible(true);
//           co_await WaitSeconds{0.4f};
//       }
//   }
//   StartRoutine(Blink());
//
// A routine runs at once up to its first wait. It then resumes in the frame's routine phase (after
// the tweening engine, before LateUpdate) once its wait is over, or at the end of the frame for
// WaitEndOfFrame. `co_await OtherRoutine()` runs the other routine to its end first. Routines stop,
// without running further, when their behaviour is disabled or destroyed.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace sw::platform {

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind : std::uint8_t { None, NextFrame, ScaledSeconds, UnscaledSeconds, EndOfFrame, Until };
    Kind kind = Kind::None;
    double seconds = 0;               // the requested span, turned into a deadline when it starts
    double deadline = 0;              // time (scaled or unscaled) at which the wait ends
    std::uint64_t frame = 0;          // the frame the wait started in
    std::function<bool()> condition;  // for Until
    bool fresh = false;               // set by the awaiter; the scheduler stamps frame/deadline
};

class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineWait wait;
        Handle child;  // a nested routine this one waits on, handed to the scheduler

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to its new owner (the scheduler).
    [[nodiscard]] Handle Release() { return std::exchange(handle_, {}); }
    [[nodiscard]] bool IsValid() const { return static_cast<bool>(handle_); }

    // `co_await routine` inside another routine: the scheduler runs it to the end first.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        void await_suspend(Handle parent) noexcept { parent.promise().child = child; }
        void await_resume() const noexcept {}
    };
    NestedAwaiter operator co_await() && { return NestedAwaiter{Release()}; }

  private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

namespace detail {
inline RoutineWait MakeWait(RoutineWait::Kind kind, double seconds = 0,
                            std::function<bool()> condition = {}) {
    RoutineWait wait;
    wait.kind = kind;
    wait.seconds = seconds;
    wait.condition = std::move(condition);
    return wait;
}

struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) noexcept {
        routine.promise().wait = std::move(wait);
        routine.promise().wait.fresh = true;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resume in the next frame's routine phase.
struct WaitFrame {
    detail::WaitAwaiter operator co_await() const { return {detail::MakeWait(RoutineWait::Kind::NextFrame)}; }
};
// Resume once this many seconds of scaled time have passed (never while the time scale is 0).
struct WaitSeconds {
    float seconds;
    detail::WaitAwaiter operator co_await() const {
        return {detail::MakeWait(RoutineWait::Kind::ScaledSeconds, seconds)};
    }
};
// Resume once this many seconds of unscaled time have passed.
struct WaitUnscaledSeconds {
    float seconds;
    detail::WaitAwaiter operator co_await() const {
        return {detail::MakeWait(RoutineWait::Kind::UnscaledSeconds, seconds)};
    }
};
// Resume at the end of this frame, after rendering.
struct WaitEndOfFrame {
    detail::WaitAwaiter operator co_await() const {
        return {detail::MakeWait(RoutineWait::Kind::EndOfFrame)};
    }
};
// Resume in the first routine phase in which the condition holds (checked from the next frame on).
struct WaitUntil {
    std::function<bool()> condition;
    detail::WaitAwaiter operator co_await() const& {
        return {detail::MakeWait(RoutineWait::Kind::Until, 0, condition)};
    }
};

struct RoutineHandle {
    std::uint64_t id = 0;
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

}  // namespace sw::platform
