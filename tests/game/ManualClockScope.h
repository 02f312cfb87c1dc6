#pragma once
// Installs a manual clock as the game's clock for one test and puts the previous clock back.

#include <memory>

#include "platform/save/Clock.h"

namespace sw::game::test {

class ManualClockScope {
  public:
    explicit ManualClockScope(double seconds = 0.0)
        : clock_(std::make_shared<platform::ManualClock>()), previous_(platform::SetActiveClock(clock_)) {
        clock_->SetSeconds(seconds);
    }
    ~ManualClockScope() { platform::SetActiveClock(previous_); }
    ManualClockScope(const ManualClockScope&) = delete;
    ManualClockScope& operator=(const ManualClockScope&) = delete;

    platform::ManualClock& Clock() { return *clock_; }

  private:
    std::shared_ptr<platform::ManualClock> clock_;
    std::shared_ptr<const platform::Clock> previous_;
};

}  // namespace sw::game::test
