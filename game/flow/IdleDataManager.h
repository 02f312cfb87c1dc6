#pragma once
// The game's clock: whole seconds since 1970-01-01 00:00 UTC as 32-bit signed timestamps, read
// from the platform's active clock (real UTC unless a test or the headless runner installs
// another). Offline production measures its span with these.

#include <cstdint>

#include "platform/save/Clock.h"

namespace sw::game {

class IdleDataManager {
  public:
    // The platform clock already counts from 1970-01-01 00:00:00 UTC, so the epoch is its zero.
    static constexpr platform::ClockTicks epoch = 0;

    // Seconds from the epoch to now, the fraction of the current second dropped; saturates at the
    // 32-bit limits (2038) rather than wrapping.
    [[nodiscard]] static std::int32_t GetTimestamp();

    // Seconds from inputTime to now, or 0 when inputTime lies ahead (a device clock set back must
    // not yield a negative span).
    [[nodiscard]] static std::int32_t GetValidDeltaTime(std::int32_t inputTime);

    // Seconds from inputTime to now, negative when inputTime lies ahead; clamped to 32 bits.
    [[nodiscard]] static std::int32_t GetDeltaTime(std::int32_t inputTime);
};

}  // namespace sw::game
