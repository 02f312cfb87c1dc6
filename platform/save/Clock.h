#pragma once
// The wall clock behind the game's timestamps. Real UTC by default; tests set a manual clock and
// the headless runner a simulated one (its start time plus the simulated seconds).

#include <cstdint>
#include <functional>
#include <memory>

namespace sw::platform {

// 100-nanosecond ticks since 1970-01-01 00:00:00 UTC.
using ClockTicks = std::int64_t;
inline constexpr ClockTicks TICKS_PER_SECOND = 10'000'000;

class Clock {
  public:
    virtual ~Clock() = default;
    [[nodiscard]] virtual ClockTicks NowTicks() const = 0;
};

class RealClock final : public Clock {
  public:
    [[nodiscard]] ClockTicks NowTicks() const override;
};

// A clock that only moves when told to.
class ManualClock final : public Clock {
  public:
    explicit ManualClock(ClockTicks now = 0) : now_(now) {}
    [[nodiscard]] ClockTicks NowTicks() const override { return now_; }
    void Set(ClockTicks now) { now_ = now; }
    void SetSeconds(double seconds) { now_ = static_cast<ClockTicks>(seconds * TICKS_PER_SECOND); }
    void AdvanceSeconds(double seconds) { now_ += static_cast<ClockTicks>(seconds * TICKS_PER_SECOND); }

  private:
    ClockTicks now_;
};

// Start time plus however many seconds the simulation says have passed.
class SimulatedClock final : public Clock {
  public:
    SimulatedClock(ClockTicks start, std::function<double()> simulatedSeconds)
        : start_(start), simulatedSeconds_(std::move(simulatedSeconds)) {}
    [[nodiscard]] ClockTicks NowTicks() const override;

  private:
    ClockTicks start_;
    std::function<double()> simulatedSeconds_;
};

// The clock the game reads. Never null: a real clock until someone installs another.
[[nodiscard]] const Clock& ActiveClock();
// Installs a clock (null restores the real one) and returns the previous one.
std::shared_ptr<const Clock> SetActiveClock(std::shared_ptr<const Clock> clock);

// Whole seconds since the epoch, truncated toward zero, saturated to the 32-bit range instead of
// overflowing (the 32-bit count ends in 2038). For reports that keep a 32-bit field.
[[nodiscard]] std::int32_t TimestampFromTicks(ClockTicks ticks);

// Whole seconds since the epoch, truncated toward zero, in 64 bits: the game's clock, valid long
// after 2038.
[[nodiscard]] std::int64_t SecondsFromTicks(ClockTicks ticks);

}  // namespace sw::platform
