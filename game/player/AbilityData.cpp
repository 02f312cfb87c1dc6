/*
 * Reads ability tables by row: a clamped lookup, a forward search for one level, and a replay of
 * that search over several levels.
 */
#include "game/player/AbilityData.h"

#include <algorithm>

namespace sw::game {

const AbilityData* AbilityRowAt(const std::vector<AbilityData>& table, std::int32_t level) {
    if (table.empty()) return nullptr;
    const auto last = static_cast<std::int64_t>(table.size()) - 1;
    const std::int64_t row = std::clamp<std::int64_t>(level, 0, last);
    return &table[static_cast<std::size_t>(row)];
}

std::optional<std::int32_t> FindUnlockedRow(const std::vector<AbilityData>& table, std::int32_t from,
                                            std::int32_t facilityLevel) {
    for (std::size_t row = static_cast<std::size_t>(std::max<std::int32_t>(from, 0)); row < table.size();
         ++row) {
        if (table[row].unlockLevel == facilityLevel) return static_cast<std::int32_t>(row);
    }
    return std::nullopt;
}

std::int32_t CatchUpRow(const std::vector<AbilityData>& table, std::int32_t row, std::int32_t firstLevel,
                        std::int32_t sourceLevel) {
    // A row outside the table comes back unchanged, not clamped as in AbilityRowAt.
    if (row < 0 || static_cast<std::size_t>(row) >= table.size()) return row;
    // With unlock levels 0, 2, 4, row 0, first level 1 and source level 4, the replay starts at
    // level 2 and finds row 1, finds nothing for 3, then reaches row 2 for 4.
    const std::int32_t seen = std::max(table[static_cast<std::size_t>(row)].unlockLevel, firstLevel);
    // In 64 bits: a table may name any level, and seen + 1 must not overflow.
    for (std::int64_t level = std::int64_t{seen} + 1; level <= sourceLevel; ++level) {
        if (const std::optional<std::int32_t> found =
                FindUnlockedRow(table, row, static_cast<std::int32_t>(level)))
            row = *found;
    }
    return row;
}

}  // namespace sw::game
