#pragma once
// The bar at a facility's upgrade zone: how much of the current level's price is paid. It reads
// the facility's record each drawn frame (DrawUpdate: the bar is only a picture) and moves the bar
// only when the amount owed changes; it pays, saves and times nothing itself.

#include <cstdint>

#include "game/economy/Facility.h"
#include "lib/feedback/ProgressBar.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::game {

class UpgradeProgress : public platform::Behaviour {
  public:
    platform::Ref<Facility> facility;
    platform::Ref<lib::ProgressBar> bar;

    // The full price of the facility's current level: the research step's amount for a research
    // station, else the data sheet's row; never below what is still owed.
    [[nodiscard]] static std::int32_t LevelPrice(const Facility& facility);

    void DrawUpdate() override;

    static void Reflect(platform::TypeBuilder<UpgradeProgress>& t) {
        t.Field("facility", &UpgradeProgress::facility).Field("bar", &UpgradeProgress::bar);
    }

  private:
    std::int32_t shownLevel_ = -1;
    std::int32_t shownOwed_ = -1;
};

}  // namespace sw::game
