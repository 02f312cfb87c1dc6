#pragma once
// Haptics for a desktop, which has none of its own: a pattern rumbles the game controllers the
// window has open (none: nothing happens). A success is a longer, stronger pulse than a medium
// impact, as on a phone. A call for one controller (controllerId >= 0) rumbles the controller of
// that player index only.

#include "platform/haptics/HapticsBackend.h"

namespace sw::platform {

class RumbleHapticsBackend final : public HapticsBackend {
  public:
    [[nodiscard]] std::string_view Name() const override { return "controller rumble"; }
    void Play(const HapticRequest& request) override;
};

}  // namespace sw::platform
