#pragma once
// One row of a facility's data sheet: the figures of one level. Row i describes level i.

#include <cstdint>

namespace sw::game {

struct FacilityDiskData {
    std::int32_t rawMatAmountMax = 0;
    std::int32_t rawMatAmountPerCycle = 0;
    std::int32_t productAmountMax = 0;
    std::int32_t productAmountPerCycle = 0;
    float productionCycle = 0.0f;  // seconds per cycle
    std::int32_t upgradeReqAmount = 0;
};

}  // namespace sw::game
