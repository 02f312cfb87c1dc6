#pragma once
// What plays a haptic pattern: the device's haptics, a recording for tests and headless runs, or
// nothing on machines without haptics.

#include <cstdint>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/haptics/HapticPattern.h"

namespace sw::platform {

// One call, with the options of the call as given.
struct HapticRequest {
    HapticPattern pattern = HapticPattern::Success;
    bool fallbackToVibration = false;  // a plain vibration where the device has no haptics
    bool alsoRumble = false;           // also rumble a game controller
    Ref<Behaviour> routineHost;        // runs the rumble's timing, when there is one
    int controllerId = -1;             // which controller rumbles; -1 for every one
    std::uint64_t frame = 0;           // the world's frame count at the call
};

class HapticsBackend {
  public:
    virtual ~HapticsBackend() = default;
    [[nodiscard]] virtual std::string_view Name() const = 0;
    virtual void Play(const HapticRequest& request) = 0;
};

// For machines without haptics.
class NullHapticsBackend final : public HapticsBackend {
  public:
    [[nodiscard]] std::string_view Name() const override { return "null"; }
    void Play(const HapticRequest&) override {}
};

}  // namespace sw::platform
