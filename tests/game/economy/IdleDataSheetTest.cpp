/*
 * Checks two queries on a data sheet: whether a level has reached the last row, and which rows
 * hold a per-cycle amount or cycle time that is zero, negative or NaN. The tests with rows build
 * them from copies of one good row, spoiling chosen fields where a fault is wanted. Validate
 * answers with one message per bad field, so an empty list means the sheet passed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "game/economy/IdleDataSheet.h"

namespace sw::game {
namespace {

constexpr FacilityDiskData SOUND_ROW{.rawMatAmountMax = 20,
                                     .rawMatAmountPerCycle = 2,
                                     .productAmountMax = 10,
                                     .productAmountPerCycle = 1,
                                     .productionCycle = 3.0f,
                                     .upgradeReqAmount = 50};

// Sheets are assets (not copyable), so tests fill one in place.
struct Sheet {
    explicit Sheet(std::vector<FacilityDiskData> rows) { sheet.facilityDiskDatas = std::move(rows); }
    IdleDataSheet sheet;
};

TEST(IdleDataSheet, IsMaxLevelFromTheLastRowOn) {
    const Sheet rows({SOUND_ROW, SOUND_ROW, SOUND_ROW});
    const IdleDataSheet& sheet = rows.sheet;
    struct Case {
        std::int32_t level;
        bool isMax;
    };
    // Three rows have indexes 0 to 2, so level 2 is the first to count as max. At the largest
    // int32 a check written as level + 1 >= 3 would overflow.
    const Case cases[] = {
        {std::numeric_limits<std::int32_t>::min(), false}, {0, false}, {1, false}, {2, true}, {3, true},
        {std::numeric_limits<std::int32_t>::max(), true}};
    for (const Case& c : cases)
        EXPECT_EQ(sheet.IsMaxLevel(c.level), c.isMax) << "level " << c.level;
}

TEST(IdleDataSheet, SheetWithoutRowsHasNothingToBuy) {
    const IdleDataSheet sheet;
    EXPECT_TRUE(sheet.IsMaxLevel(0));
    EXPECT_TRUE(sheet.Validate().empty());
}

TEST(IdleDataSheet, ValidateNamesEveryNonPositiveDivisorByRow) {
    FacilityDiskData zeroRaw = SOUND_ROW;
    zeroRaw.rawMatAmountPerCycle = 0;
    FacilityDiskData negativeProductAndCycle = SOUND_ROW;
    negativeProductAndCycle.productAmountPerCycle = -1;
    negativeProductAndCycle.productionCycle = -1.5f;
    FacilityDiskData zeroCycle = SOUND_ROW;
    zeroCycle.productionCycle = 0.0f;
    FacilityDiskData nanCycle = SOUND_ROW;
    // NaN fails every ordered comparison, so a test for "<= 0" would let it through; it has to be
    // reported like the others.
    nanCycle.productionCycle = std::numeric_limits<float>::quiet_NaN();

    const Sheet rows({SOUND_ROW, zeroRaw, zeroCycle, negativeProductAndCycle, nanCycle, SOUND_ROW});
    const IdleDataSheet& sheet = rows.sheet;
    // The whole list is compared, so order matters: rows ascend from index 0, and row 3 reports
    // its product amount before its cycle.
    const std::vector<std::string> expected = {
        "row 1: rawMatAmountPerCycle must be positive, got 0",
        "row 2: productionCycle must be positive, got 0",
        "row 3: productAmountPerCycle must be positive, got -1",
        "row 3: productionCycle must be positive, got -1.5",
        "row 4: productionCycle must be positive, got nan",
    };
    EXPECT_EQ(sheet.Validate(), expected);
}

TEST(IdleDataSheet, SoundSheetValidatesClean) {
    FacilityDiskData tinyButPositive = SOUND_ROW;
    tinyButPositive.rawMatAmountPerCycle = 1;
    tinyButPositive.productAmountPerCycle = 1;
    tinyButPositive.productionCycle = 0.01f;
    const Sheet rows({SOUND_ROW, tinyButPositive});
    const IdleDataSheet& sheet = rows.sheet;
    EXPECT_TRUE(sheet.Validate().empty());
}

}  // namespace
}  // namespace sw::game
