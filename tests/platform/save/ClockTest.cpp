/*
 * Checks how clock ticks become 32-bit second timestamps, and the clocks that supply the ticks;
 * the active clock is shared state, so the test that swaps it puts the earlier one back.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "platform/save/Clock.h"

namespace sw::platform {
namespace {

TEST(Clock, TimestampTruncatesTowardZero) {
    struct Case {
        double seconds;
        std::int32_t expected;
    };
    // 59.9 rules out rounding, and the negatives rule out flooring, which would give -1 and -2.
    const Case cases[] = {{59.9, 59}, {0.0, 0}, {-0.5, 0}, {-1.5, -1}, {1'700'000'000.999, 1'700'000'000}};
    for (const Case& c : cases) {
        ManualClock clock;
        clock.SetSeconds(c.seconds);
        EXPECT_EQ(TimestampFromTicks(clock.NowTicks()), c.expected) << c.seconds;
    }
}

TEST(Clock, TimestampSaturatesPast2038) {
    // Beyond the 32-bit maximum of 2,147,483,647 seconds, and its negation is below the minimum.
    const ClockTicks farFuture = static_cast<ClockTicks>(4'000'000'000LL) * TICKS_PER_SECOND;
    EXPECT_EQ(TimestampFromTicks(farFuture), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(TimestampFromTicks(-farFuture), std::numeric_limits<std::int32_t>::min());
}

TEST(Clock, ActiveClockCanBeReplacedAndRestored) {
    auto manual = std::make_shared<ManualClock>(42 * TICKS_PER_SECOND);
    auto previous = SetActiveClock(manual);
    EXPECT_EQ(TimestampFromTicks(ActiveClock().NowTicks()), 42);
    manual->AdvanceSeconds(10);
    EXPECT_EQ(TimestampFromTicks(ActiveClock().NowTicks()), 52);
    // After null the time must be a present-day one; the manual clock would still read 52.
    SetActiveClock(nullptr);
    EXPECT_GT(TimestampFromTicks(ActiveClock().NowTicks()), 1'600'000'000);
    SetActiveClock(previous);
}

TEST(Clock, SimulatedClockAddsSimulatedSeconds) {
    double simulated = 0;
    // Captured by reference, so the later 3600.25 reaches the clock: 100 + 3600.25 is cut to 3700.
    SimulatedClock clock(100 * TICKS_PER_SECOND, [&] { return simulated; });
    EXPECT_EQ(TimestampFromTicks(clock.NowTicks()), 100);
    simulated = 3600.25;
    EXPECT_EQ(TimestampFromTicks(clock.NowTicks()), 3700);
}

}  // namespace
}  // namespace sw::platform
