#pragma once
// Short device haptics. Play takes the pattern and the four options a call passes; the game's
// calls pass no vibration fallback, no controller rumble, no routine host and controller -1,
// which are the defaults here. The service starts on the recording backend (tests and headless
// runs read it); a platform with device haptics, or a machine without any, installs its own
// backend with UseBackend.

#include <memory>

#include "platform/core/World.h"
#include "platform/haptics/HapticsBackend.h"
#include "platform/haptics/RecordingHapticsBackend.h"

namespace sw::platform {

class HapticsService final : public Service {
  public:
    // The world's haptics service, made on first use.
    [[nodiscard]] static HapticsService& Of(World& world);

    explicit HapticsService(World& world);

    void Play(HapticPattern pattern, bool fallbackToVibration = false, bool alsoRumble = false,
              Behaviour* routineHost = nullptr, int controllerId = -1);

    [[nodiscard]] HapticsBackend& Backend() const { return *backend_; }
    HapticsBackend& UseBackend(std::unique_ptr<HapticsBackend> backend);
    // The recording backend while it is in use, else null.
    [[nodiscard]] RecordingHapticsBackend* Recorder() const;

  private:
    World& world_;
    std::unique_ptr<HapticsBackend> backend_;
};

}  // namespace sw::platform
