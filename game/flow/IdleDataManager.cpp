#include "game/flow/IdleDataManager.h"

#include <algorithm>
#include <limits>

namespace sw::game {

std::int32_t IdleDataManager::GetTimestamp() {
    return platform::TimestampFromTicks(platform::ActiveClock().NowTicks() - epoch);
}

std::int32_t IdleDataManager::GetValidDeltaTime(std::int32_t inputTime) {
    return std::max(GetDeltaTime(inputTime), 0);
}

std::int32_t IdleDataManager::GetDeltaTime(std::int32_t inputTime) {
    // Two 32-bit timestamps can differ by more than 32 bits hold (a corrupt stored time).
    const std::int64_t delta = std::int64_t{GetTimestamp()} - inputTime;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(delta, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace sw::game
