#pragma once
// One row of a facility's data sheet: the figures of one level. Row i describes level i.

#include <cstdint>

#include "platform/scene/FieldCodec.h"

namespace sw::game {

struct FacilityDiskData {
    std::int32_t rawMatAmountMax = 0;
    std::int32_t rawMatAmountPerCycle = 0;
    std::int32_t productAmountMax = 0;
    std::int32_t productAmountPerCycle = 0;
    float productionCycle = 0.0f;  // seconds per cycle
    std::int32_t upgradeReqAmount = 0;

    static void Describe(platform::StructBuilder<FacilityDiskData>& b) {
        b.Field("rawMatAmountMax", &FacilityDiskData::rawMatAmountMax)
            .Field("rawMatAmountPerCycle", &FacilityDiskData::rawMatAmountPerCycle)
            .Field("productAmountMax", &FacilityDiskData::productAmountMax)
            .Field("productAmountPerCycle", &FacilityDiskData::productAmountPerCycle)
            .Field("productionCycle", &FacilityDiskData::productionCycle)
            .Field("upgradeReqAmount", &FacilityDiskData::upgradeReqAmount);
    }
};

}  // namespace sw::game
