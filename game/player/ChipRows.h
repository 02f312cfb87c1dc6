#pragma once
// Lays chips of given widths out left to right in rows no wider than a limit, as text flows: a
// chip that does not fit starts the next row. A chip wider than the limit gets a row of its own
// rather than being cut.

#include <vector>

#include "platform/core/Math.h"

namespace sw::game {

struct ChipRows {
    // Each chip's top-left corner, from the top-left of the first row (y grows downward).
    std::vector<platform::Vec2> offsets;
    // The extent of every row together.
    platform::Vec2 size{0, 0};
};

// `gap` stands between chips of a row and between rows; every row is `rowHeight` tall.
[[nodiscard]] ChipRows LayOutChipRows(const std::vector<float>& widths, float maxWidth, float rowHeight,
                                      float gap);

}  // namespace sw::game
