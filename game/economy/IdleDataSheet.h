#pragma once
// A facility's per-level figures: row i holds level i. Authored as an asset of the level.

#include <cstdint>
#include <string>
#include <vector>

#include "game/economy/FacilityDiskData.h"
#include "platform/scene/Asset.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::game {

class IdleDataSheet : public platform::Asset {
  public:
    std::vector<FacilityDiskData> facilityDiskDatas;

    // True from the last row on: nothing can be bought beyond it. A sheet without rows has no
    // level to buy, so every level counts as the highest.
    [[nodiscard]] bool IsMaxLevel(std::int32_t level) const;

    // One line per bad field of each row, for the asset loader to report; empty when the sheet is
    // sound. Production needs positive per-cycle amounts and cycle length.
    [[nodiscard]] std::vector<std::string> Validate() const override;

    static void Reflect(platform::TypeBuilder<IdleDataSheet>& t) {
        t.Field("facilityDiskDatas", &IdleDataSheet::facilityDiskDatas);
    }
};

}  // namespace sw::game
