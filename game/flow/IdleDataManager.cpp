/*
 * Turns the active clock's ticks into whole seconds and measures spans from a given time to now;
 * GetValidDeltaTime builds on GetDeltaTime, which builds on GetTimestamp.
 */
#include "game/flow/IdleDataManager.h"

#include <algorithm>
#include <limits>

namespace sw::game {

std::int64_t IdleDataManager::GetTimestamp() {
    return platform::SecondsFromTicks(platform::ActiveClock().NowTicks() - epoch);
}

std::int32_t IdleDataManager::GetValidDeltaTime(std::int64_t inputTime) {
    return std::max(GetDeltaTime(inputTime), 0);
}

std::int32_t IdleDataManager::GetDeltaTime(std::int64_t inputTime) {
    // Saturating: a corrupt stored time may lie further from now than 64 bits can subtract.
    std::int64_t delta = 0;
    // Subtraction overflows only when the signs differ, so a negative inputTime means a span too
    // long and any other one too far ahead.
    if (__builtin_sub_overflow(GetTimestamp(), inputTime, &delta))
        delta = inputTime < 0 ? std::numeric_limits<std::int64_t>::max()
                              : std::numeric_limits<std::int64_t>::min();
    // Clamped before narrowing, as a bare cast could turn a span of 3000000000 s negative; it
    // becomes 2147483647.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(delta, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace sw::game
