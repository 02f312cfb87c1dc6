/*
 * Sets a hand-driven clock and checks the timestamps and time differences taken from it. A
 * timestamp is the clock's whole seconds; GetDeltaTime subtracts an input timestamp from it, and
 * GetValidDeltaTime does the same but turns a negative result into 0. The scope object installs
 * the clock and puts the previous one back when it ends, so a test needs a live scope before it
 * asks for the time.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "game/flow/IdleDataManager.h"
#include "tests/game/ManualClockScope.h"

namespace sw::game {
namespace {

using test::ManualClockScope;

constexpr std::int32_t INT32_LOWEST = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t INT32_HIGHEST = std::numeric_limits<std::int32_t>::max();

TEST(IdleDataManager, TimestampDropsTheFractionOfTheCurrentSecond) {
    struct Case {
        double now;
        std::int32_t expected;
    };
    const Case cases[] = {{59.9, 59}, {60.0, 60}, {1'700'000'123.75, 1'700'000'123}};
    for (const Case& c : cases) {
        ManualClockScope clock(c.now);
        EXPECT_EQ(IdleDataManager::GetTimestamp(), c.expected) << "now " << c.now;
    }
}

TEST(IdleDataManager, DeltaTimeAgainstPastAndFutureTimestamps) {
    struct Case {
        std::int32_t inputTime;
        std::int32_t delta;
        std::int32_t validDelta;
    };
    const Case cases[] = {
        {990, 10, 10},   // 10 s ago
        {1000, 0, 0},    // now
        {1010, -10, 0},  // 10 s ahead: the device clock was set back
    };
    ManualClockScope clock(1000.0);
    for (const Case& c : cases) {
        EXPECT_EQ(IdleDataManager::GetDeltaTime(c.inputTime), c.delta) << "input " << c.inputTime;
        EXPECT_EQ(IdleDataManager::GetValidDeltaTime(c.inputTime), c.validDelta) << "input " << c.inputTime;
    }
}

TEST(IdleDataManager, ClockSetBackAfterSavingGivesNoElapsedTime) {
    ManualClockScope clock(5000.0);
    // Saved at 5000. The clock then goes to 1400, which gives -3600, and on to 5042, which gives
    // 42.
    const std::int32_t saved = IdleDataManager::GetTimestamp();
    clock.Clock().AdvanceSeconds(-3600.0);
    EXPECT_EQ(IdleDataManager::GetValidDeltaTime(saved), 0);
    EXPECT_EQ(IdleDataManager::GetDeltaTime(saved), -3600);
    clock.Clock().AdvanceSeconds(3600.0 + 42.0);
    EXPECT_EQ(IdleDataManager::GetValidDeltaTime(saved), 42);
}

TEST(IdleDataManager, DeltaBeyondThirtyTwoBitsClampsInsteadOfWrapping) {
    {
        ManualClockScope clock(static_cast<double>(INT32_HIGHEST));
        // The true difference is 4294967295, which does not fit and is held at 2147483647. The -1
        // below is the closest case, one past the limit at 2147483648.
        EXPECT_EQ(IdleDataManager::GetDeltaTime(INT32_LOWEST), INT32_HIGHEST);
        EXPECT_EQ(IdleDataManager::GetValidDeltaTime(-1), INT32_HIGHEST);
    }
    {
        ManualClockScope clock(static_cast<double>(INT32_LOWEST));
        // The mirror case: -4294967295 is held at the lowest value, and the valid form turns a
        // negative difference into 0.
        EXPECT_EQ(IdleDataManager::GetDeltaTime(INT32_HIGHEST), INT32_LOWEST);
        EXPECT_EQ(IdleDataManager::GetValidDeltaTime(INT32_HIGHEST), 0);
    }
}

TEST(IdleDataManager, ReadsWhicheverClockIsInstalled) {
    ManualClockScope outer(100.0);
    {
        ManualClockScope inner(200.0);
        EXPECT_EQ(IdleDataManager::GetTimestamp(), 200);
    }
    // The end of the inner scope brings back the outer clock.
    EXPECT_EQ(IdleDataManager::GetTimestamp(), 100);
}

// 2040-01-01 00:00:00 UTC: past the last second a 32-bit count holds.
constexpr std::int64_t NEW_YEAR_2040 = 2'208'988'800;

TEST(IdleDataManager, TheClockRunsOnPast2038) {
    ManualClockScope clock(static_cast<double>(NEW_YEAR_2040) + 0.75);
    EXPECT_EQ(IdleDataManager::GetTimestamp(), NEW_YEAR_2040);
    clock.Clock().AdvanceSeconds(3600);
    EXPECT_EQ(IdleDataManager::GetValidDeltaTime(NEW_YEAR_2040), 3600) << "a span measured across 2038";
    // A record stamped with a 32-bit value before 2038 still measures its span.
    EXPECT_EQ(IdleDataManager::GetDeltaTime(INT32_HIGHEST), NEW_YEAR_2040 + 3600 - INT32_HIGHEST);
    // The clock now stands 3600 s past the new year, so a stamp from 100 s before it is 3700 s
    // old.
    EXPECT_EQ(IdleDataManager::GetValidDeltaTime(NEW_YEAR_2040 - 100), 3700);
}

}  // namespace
}  // namespace sw::game
