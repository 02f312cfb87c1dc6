#pragma once
// One row of an ability table, and how the tables are read. A table lists its rows in the order
// in which they unlock; row 0 is the starting value.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/scene/FieldCodec.h"

namespace sw::game {

struct AbilityData {
    // The facility level that unlocks this row.
    std::int32_t unlockLevel = 0;
    // The ability's value from this row on.
    float value = 0;

    static void Describe(platform::StructBuilder<AbilityData>& b) {
        b.Field("unlockLevel", &AbilityData::unlockLevel).Field("value", &AbilityData::value);
    }
};

// The row a stored level reads. A level past the last row reads the last row (a level saved in a
// scene with a longer table); a negative one reads row 0. Null for an empty table.
[[nodiscard]] const AbilityData* AbilityRowAt(const std::vector<AbilityData>& table, std::int32_t level);

// The first row at or after `from` that `facilityLevel` unlocks. Rows below `from` are never
// chosen, so an ability never goes down.
[[nodiscard]] std::optional<std::int32_t> FindUnlockedRow(const std::vector<AbilityData>& table,
                                                          std::int32_t from, std::int32_t facilityLevel);

// The row `row` reaches once it has seen the searches of every level its source gained in play,
// from `firstLevel` (exclusive) up to `sourceLevel`. A save written between an upgrade and the
// save of the abilities holds a row behind its source; the searches it missed are replayed. A row
// was chosen by the search for its own `unlockLevel` (or came in with the level), and the searches
// after that one found nothing from it, so only those are replayed: for a row that has seen them
// all, each finds nothing again and the row stays as it is.
[[nodiscard]] std::int32_t CatchUpRow(const std::vector<AbilityData>& table, std::int32_t row,
                                      std::int32_t firstLevel, std::int32_t sourceLevel);

}  // namespace sw::game
