/*
 * Lays out lists of chip widths and compares each chip's offset and the overall size with
 * hand-worked values.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/player/ChipRows.h"

namespace sw::game {
namespace {

using platform::Vec2;

struct Case {
    const char* what;
    std::vector<float> widths;
    float maxWidth;
    // One offset per width, in input order. With three chips of 100 and a limit of 300, the third
    // would span 220 to 320, so it drops to x 0, y 50 + 10 = 60.
    std::vector<Vec2> offsets;
    Vec2 size;
};

TEST(ChipRows, ChipsFlowIntoRowsThatStayWithinTheLimit) {
    // Rows 50 tall with a gap of 10.
    const Case cases[] = {
        {"nothing to lay out", {}, 300, {}, {0, 0}},
        {"all on one row", {100, 80, 60}, 300, {{0, 0}, {110, 0}, {200, 0}}, {260, 50}},
        {"exactly full", {100, 100}, 210, {{0, 0}, {110, 0}}, {210, 50}},
        {"the third starts a row", {100, 100, 100}, 300, {{0, 0}, {110, 0}, {0, 60}}, {210, 110}},
        {"too wide alone: a row of its own", {400, 50}, 300, {{0, 0}, {0, 60}}, {400, 110}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ChipRows rows = LayOutChipRows(c.widths, c.maxWidth, 50, 10);
        // Fatal on a mismatch, because the loop below indexes both lists by the expected count.
        ASSERT_EQ(rows.offsets.size(), c.offsets.size());
        for (std::size_t i = 0; i < c.offsets.size(); ++i) {
            EXPECT_FLOAT_EQ(rows.offsets[i].x, c.offsets[i].x) << i;
            EXPECT_FLOAT_EQ(rows.offsets[i].y, c.offsets[i].y) << i;
        }
        EXPECT_FLOAT_EQ(rows.size.x, c.size.x);
        EXPECT_FLOAT_EQ(rows.size.y, c.size.y);
    }
}

}  // namespace
}  // namespace sw::game
