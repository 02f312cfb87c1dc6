/*
 * Keeps one process-wide clock behind a shared pointer and turns its 100 ns ticks into whole
 * seconds. Readers go through ActiveClock, and SetActiveClock swaps what they see.
 */
#include "platform/save/Clock.h"

#include <chrono>
#include <cmath>
#include <limits>

namespace sw::platform {
namespace {

std::shared_ptr<const Clock>& Installed() {
    // Built on first use, so static initializers elsewhere can already read the clock.
    static std::shared_ptr<const Clock> clock = std::make_shared<RealClock>();
    return clock;
}

}  // namespace

ClockTicks RealClock::NowTicks() const {
    using namespace std::chrono;
    const auto sinceEpoch = system_clock::now().time_since_epoch();
    return duration_cast<duration<ClockTicks, std::ratio<1, TICKS_PER_SECOND>>>(sinceEpoch).count();
}

ClockTicks SimulatedClock::NowTicks() const {
    // Rounds to the nearest tick, so a product just below a whole tick does not lose one.
    return start_ + static_cast<ClockTicks>(std::llround(simulatedSeconds_() * TICKS_PER_SECOND));
}

const Clock& ActiveClock() {
    // The reference lasts only while this clock stays installed or someone holds its shared
    // pointer.
    return *Installed();
}

std::shared_ptr<const Clock> SetActiveClock(std::shared_ptr<const Clock> clock) {
    std::shared_ptr<const Clock> previous = std::move(Installed());
    Installed() = clock ? std::move(clock) : std::make_shared<RealClock>();
    return previous;
}

std::int32_t TimestampFromTicks(ClockTicks ticks) {
    const double seconds = static_cast<double>(ticks) / TICKS_PER_SECOND;
    const double whole = std::trunc(seconds);
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    // Clamped before the cast, since converting an out-of-range double to an integer is undefined;
    // -25,000,000 ticks give -2.
    if (whole <= lo) return std::numeric_limits<std::int32_t>::min();
    if (whole >= hi) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(whole);
}

std::int64_t SecondsFromTicks(ClockTicks ticks) {
    // Integer division truncates toward zero, as the 32-bit form does.
    return ticks / TICKS_PER_SECOND;
}

}  // namespace sw::platform
