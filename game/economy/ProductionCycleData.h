#pragma once
// What one per-cycle step did, so the facility can show it (items flying, coins paid).

#include <cstdint>

namespace sw::game {

struct ProductionCycleData {
    std::int32_t deltaProductAmount = 0;
    std::int32_t deltaRawMatAmount = 0;
    std::int32_t cycleCount = 0;

    bool operator==(const ProductionCycleData&) const = default;
};

}  // namespace sw::game
