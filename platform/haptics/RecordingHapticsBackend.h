#pragma once
// Keeps every haptic call in order for tests and headless runs; nothing is felt. The record
// keeps the latest MAX_RECORDS calls so that long runs stay small; TotalCalls counts them all.

#include <deque>

#include "platform/haptics/HapticsBackend.h"

namespace sw::platform {

class RecordingHapticsBackend final : public HapticsBackend {
  public:
    static constexpr std::size_t MAX_RECORDS = 4096;

    [[nodiscard]] std::string_view Name() const override { return "recording"; }
    void Play(const HapticRequest& request) override {
        calls_.push_back(request);
        if (calls_.size() > MAX_RECORDS) calls_.pop_front();
        ++totalCalls_;
    }

    // Oldest first.
    [[nodiscard]] const std::deque<HapticRequest>& Calls() const { return calls_; }
    [[nodiscard]] std::size_t TotalCalls() const { return totalCalls_; }
    void ClearRecord() { calls_.clear(); }

  private:
    std::deque<HapticRequest> calls_;
    std::size_t totalCalls_ = 0;
};

}  // namespace sw::platform
