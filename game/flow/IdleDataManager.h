#pragma once
// The game's clock: whole seconds since 1970-01-01 00:00 UTC, read from the platform's active
// clock (real UTC unless a test or the headless runner installs another). Offline production
// measures its span with these. Timestamps are 64-bit, so the clock runs on past 2038; records
// stored with 32-bit values read as the same seconds.

#include <cstdint>

#include "platform/save/Clock.h"

namespace sw::game {

class IdleDataManager {
  public:
    // The platform clock already counts from 1970-01-01 00:00:00 UTC, so the epoch is its zero.
    static constexpr platform::ClockTicks epoch = 0;

    // Seconds from the epoch to now, the fraction of the current second dropped.
    [[nodiscard]] static std::int64_t GetTimestamp();

    // Seconds from inputTime to now, or 0 when inputTime lies ahead (a device clock set back must
    // not yield a negative span).
    [[nodiscard]] static std::int32_t GetValidDeltaTime(std::int64_t inputTime);

    // Seconds from inputTime to now, negative when inputTime lies ahead; clamped to 32 bits (a
    // span of 68 years is as good as any longer one).
    [[nodiscard]] static std::int32_t GetDeltaTime(std::int64_t inputTime);
};

}  // namespace sw::game
