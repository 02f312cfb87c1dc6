/*
 * Places chips in one pass with a running pen position, wrapping before a chip is placed.
 */
#include "game/player/ChipRows.h"

#include <algorithm>

namespace sw::game {

ChipRows LayOutChipRows(const std::vector<float>& widths, float maxWidth, float rowHeight, float gap) {
    ChipRows rows;
    if (widths.empty()) return rows;
    float x = 0;
    float y = 0;
    for (const float width : widths) {
        // With limit 100 and gap 10, widths 60 and 40 wrap, since 70 + 40 exceeds 100.
        if (x > 0 && x + width > maxWidth) {
            x = 0;
            y += rowHeight + gap;
        }
        rows.offsets.push_back({x, y});
        rows.size.x = std::max(rows.size.x, x + width);
        x += width + gap;
    }
    rows.size.y = y + rowHeight;
    return rows;
}

}  // namespace sw::game
