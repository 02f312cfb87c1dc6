/*
 * Tells whether a level is the sheet's last and lists the row figures that production cannot run
 * on.
 */
#include "game/economy/IdleDataSheet.h"

#include <fmt/format.h>

namespace sw::game {

bool IdleDataSheet::IsMaxLevel(std::int32_t level) const {
    // Signed, so an empty sheet does not wrap around to a huge last index.
    const std::int64_t lastLevel = static_cast<std::int64_t>(facilityDiskDatas.size()) - 1;
    // Three rows give a last level of 2, so level 2 and beyond count as highest. An empty sheet
    // gives -1, which level 0 already exceeds.
    return level >= lastLevel;
}

std::vector<std::string> IdleDataSheet::Validate() const {
    std::vector<std::string> problems;
    for (std::size_t row = 0; row < facilityDiskDatas.size(); ++row) {
        const FacilityDiskData& data = facilityDiskDatas[row];
        if (data.rawMatAmountPerCycle <= 0) {
            problems.push_back(fmt::format("row {}: rawMatAmountPerCycle must be positive, got {}", row,
                                           data.rawMatAmountPerCycle));
        }
        if (data.productAmountPerCycle <= 0) {
            problems.push_back(fmt::format("row {}: productAmountPerCycle must be positive, got {}", row,
                                           data.productAmountPerCycle));
        }
        // Negated rather than written as <= 0, so that NaN, which fails every ordered comparison,
        // is reported too.
        if (!(data.productionCycle > 0.0f)) {
            problems.push_back(
                fmt::format("row {}: productionCycle must be positive, got {}", row, data.productionCycle));
        }
    }
    return problems;
}

}  // namespace sw::game
