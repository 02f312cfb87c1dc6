/*
 * Checks the production arithmetic of a facility record against a clock the tests set by hand. The
 * number of cycles is the smallest of several bounds: raw material, room for products, and either
 * elapsed time (UpdateByOfflineTime) or the caller's request (UpdateByCycle). Two parameterized
 * suites run tables of cases, most of them small changes to ExampleRecord, and compare whole
 * records through Fields, so a write to an unrelated field fails too. The remaining tests cover
 * the sheet figures, float rounding, saturation at 32 bits and stamps past 2038.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <tuple>

#include "game/economy/FacilityData.h"
#include "tests/game/ManualClockScope.h"

namespace sw::game {

// Kept outside the unnamed namespace below because googletest finds PrintTo by argument-dependent
// lookup, which searches the namespace of the type itself.
void PrintTo(const ProductionCycleData& p, std::ostream* os) {
    *os << "{deltaProduct " << p.deltaProductAmount << ", deltaRawMat " << p.deltaRawMatAmount << ", cycles "
        << p.cycleCount << "}";
}

namespace {

using test::ManualClockScope;

constexpr std::int32_t INT32_HIGHEST = std::numeric_limits<std::int32_t>::max();
// Serves both as the example record's timestamp and as the base of the clock, so the offset added
// to it is the time spent away.
constexpr std::int32_t SAVED_AT = 1'000'000;

// Every field, in order, for whole-record comparisons; the cycle length by its bits so that a NaN
// record still equals an unchanged copy of itself.
auto Fields(const FacilityData& d) {
    // A field added to FacilityData has to be added here as well, or the whole-record comparisons
    // will not notice changes to it.
    return std::make_tuple(d.level, d.timestamp, d.creationDate, d.rawMatAmount, d.rawMatAmountMax,
                           d.rawMatAmountPerCycle, d.productAmount, d.productAmountMax,
                           d.productAmountPerCycle, std::bit_cast<std::uint32_t>(d.productionCycle),
                           d.upgradeReqAmount);
}

// The record of the worked example: 7 raw at 2 per cycle, room for 10 products at 1 per cycle,
// a cycle every 3 s. The untouched fields hold distinct values so a stray write shows.
FacilityData ExampleRecord() {
    return FacilityData{.level = 2,
                        .timestamp = SAVED_AT,
                        .creationDate = 12345,
                        .rawMatAmount = 7,
                        .rawMatAmountMax = 20,
                        .rawMatAmountPerCycle = 2,
                        .productAmount = 0,
                        .productAmountMax = 10,
                        .productAmountPerCycle = 1,
                        .productionCycle = 3.0f,
                        .upgradeReqAmount = 50};
}

// Every figure in the row differs from the example record, so a field that was not copied shows
// up. Level, both dates and the two held amounts must come through unchanged.
TEST(FacilityData, ReadFromDiskCopiesOnlyTheLevelFigures) {
    FacilityData record = ExampleRecord();
    const FacilityDiskData row{.rawMatAmountMax = 40,
                               .rawMatAmountPerCycle = 4,
                               .productAmountMax = 30,
                               .productAmountPerCycle = 3,
                               .productionCycle = 1.5f,
                               .upgradeReqAmount = 200};
    FacilityData expected = record;
    expected.rawMatAmountMax = 40;
    expected.rawMatAmountPerCycle = 4;
    expected.productAmountMax = 30;
    expected.productAmountPerCycle = 3;
    expected.productionCycle = 1.5f;
    expected.upgradeReqAmount = 200;

    record.ReadFromDisk(row);
    EXPECT_EQ(Fields(record), Fields(expected));
}

// The cases fill this by position: the three bounds in the order time, raw material, product room,
// then the two amounts expected after the update.
struct OfflineCase {
    // Also becomes the suffix of the test's name, so it must be unique within the suite and made
    // of letters and digits.
    std::string name;
    FacilityData start;
    double secondsSinceSave;
    std::int32_t byTime, byRawMat, byProductMax;
    std::int32_t rawMatAfter, productAfter;
};

// Works on its own copy, so each case starts from a fresh record. The change is a plain function
// pointer, which means the lambdas passed in cannot capture anything.
FacilityData With(FacilityData d, void (*change)(FacilityData&)) {
    change(d);
    return d;
}

void PrintTo(const OfflineCase& c, std::ostream* os) {
    *os << c.name;
}

class OfflineCatchUp : public testing::TestWithParam<OfflineCase> {};

// The bounds are read before the update, since the update alters the amounts they are computed
// from. The timestamp must stay as it was, so the same span still counts until the caller stamps
// the record anew.
TEST_P(OfflineCatchUp, RunsTheSmallestBoundAndKeepsTheTimestamp) {
    const OfflineCase& c = GetParam();
    ManualClockScope clock(SAVED_AT + c.secondsSinceSave);
    FacilityData record = c.start;

    EXPECT_EQ(record.cycleCount_BasedOnTime(), c.byTime);
    EXPECT_EQ(record.cycleCount_BasedOnRawMat(), c.byRawMat);
    EXPECT_EQ(record.cycleCount_BasedOnProductMax(), c.byProductMax);

    FacilityData expected = c.start;
    expected.rawMatAmount = c.rawMatAfter;
    expected.productAmount = c.productAfter;
    record.UpdateByOfflineTime();
    EXPECT_EQ(Fields(record), Fields(expected));
}

// In the first case 100 s at 3 s per cycle allow 33 cycles, 7 raw at 2 per cycle allow 3, and room
// for 10 divided by 2 allows 5. Three cycles run, leaving 7 - 6 = 1 raw and 3 products. With 12
// products in a space for 10 the room is -2 and the bound -1, and a negative smallest bound must
// change nothing rather than run production backwards. A clock set back gives a time bound of 0,
// not a negative one.
INSTANTIATE_TEST_SUITE_P(
    FacilityData, OfflineCatchUp,
    testing::Values(OfflineCase{"RawMaterialBoundsA100sAbsence", ExampleRecord(), 100.0, 33, 3, 5, 1, 3},
                    OfflineCase{"TimeBoundsA5sAbsence", ExampleRecord(), 5.0, 1, 3, 5, 5, 1},
                    OfflineCase{"PartOfACycleCountsForNothing", ExampleRecord(), 2.9, 0, 3, 5, 7, 0},
                    OfflineCase{"ProductRoomBounds",
                                With(ExampleRecord(), [](FacilityData& d) { d.productAmount = 7; }), 100.0,
                                33, 3, 1, 5, 8},
                    // The product room is divided by the raw amount per cycle, so one cycle may overshoot.
                    OfflineCase{"LastCycleOvershootsTheCapacity",
                                With(ExampleRecord(),
                                     [](FacilityData& d) {
                                         // One free slot divided by 1 raw per cycle allows one
                                         // cycle. That cycle adds all 3 products, giving 12 in a
                                         // space for 10, and takes the raw material from 7 to 6.
                                         d.rawMatAmountPerCycle = 1;
                                         d.productAmount = 9;
                                         d.productAmountPerCycle = 3;
                                     }),
                                100.0, 33, 7, 1, 6, 12},
                    OfflineCase{"OverCapacityDoesNothing",
                                With(ExampleRecord(), [](FacilityData& d) { d.productAmount = 12; }), 100.0,
                                33, 3, -1, 7, 12},
                    OfflineCase{"ClockSetBackDoesNothing", ExampleRecord(), -3600.0, 0, 3, 5, 7, 0},
                    OfflineCase{"ZeroCycleLengthDoesNothing",
                                With(ExampleRecord(), [](FacilityData& d) { d.productionCycle = 0.0f; }),
                                100.0, 0, 3, 5, 7, 0},
                    OfflineCase{"NegativeCycleLengthDoesNothing",
                                With(ExampleRecord(), [](FacilityData& d) { d.productionCycle = -3.0f; }),
                                100.0, 0, 3, 5, 7, 0},
                    OfflineCase{"NanCycleLengthDoesNothing",
                                With(ExampleRecord(),
                                     [](FacilityData& d) {
                                         // Every ordered comparison with NaN is false, so a test
                                         // such as productionCycle <= 0 would not stop this value
                                         // by itself.
                                         d.productionCycle = std::numeric_limits<float>::quiet_NaN();
                                     }),
                                100.0, 0, 3, 5, 7, 0},
                    OfflineCase{"ZeroRawPerCycleDoesNothing",
                                With(ExampleRecord(), [](FacilityData& d) { d.rawMatAmountPerCycle = 0; }),
                                100.0, 33, 0, 0, 7, 0},
                    OfflineCase{"NegativeRawPerCycleDoesNothing",
                                With(ExampleRecord(), [](FacilityData& d) { d.rawMatAmountPerCycle = -2; }),
                                100.0, 33, 0, 0, 7, 0},
                    // 100 s over a vanishing cycle length is far beyond 32 bits: the bound saturates.
                    OfflineCase{"TinyCycleLengthSaturatesTheTimeBound",
                                With(ExampleRecord(), [](FacilityData& d) { d.productionCycle = 1e-30f; }),
                                100.0, INT32_HIGHEST, 3, 5, 1, 3}),
    [](const testing::TestParamInfo<OfflineCase>& testInfo) { return testInfo.param.name; });

TEST(FacilityData, OfflineCatchUpCountsSecondsInFloat) {
    // 2^24 + 3 s is not a float; it rounds to 2^24 + 4, one cycle more than the exact count.
    ManualClockScope clock(SAVED_AT + 16'777'219.0);
    // deltaSec stays exact because it is an integer; the rounding comes in when the cycles are
    // counted. Floats of this size are 2 apart, so 16'777'219 lies halfway between two of them and
    // goes to the one with the even significand, 16'777'220.
    FacilityData record = ExampleRecord();
    record.productionCycle = 1.0f;
    EXPECT_EQ(record.deltaSec(), 16'777'219);
    EXPECT_EQ(record.cycleCount_BasedOnTime(), 16'777'220);
}

struct CycleCase {
    std::string name;
    FacilityData start;
    std::int32_t requested;
    // Filled by position as products gained, raw material used, cycles run. Both amounts are
    // positive, so the raw figure is subtracted from the record.
    ProductionCycleData result;
};

void PrintTo(const CycleCase& c, std::ostream* os) {
    *os << c.name;
}

class PerCycleStep : public testing::TestWithParam<CycleCase> {};

// The expected record is built from the expected result, which ties the two together: what the
// step returns must be exactly what it did to the record, with no other field touched.
TEST_P(PerCycleStep, ReturnsWhatItChanged) {
    const CycleCase& c = GetParam();
    // The clock stands at the timestamp: the step must not depend on elapsed time.
    ManualClockScope clock(SAVED_AT);
    FacilityData record = c.start;
    FacilityData expected = c.start;
    expected.productAmount += c.result.deltaProductAmount;
    expected.rawMatAmount -= c.result.deltaRawMatAmount;

    EXPECT_EQ(record.UpdateByCycle(c.requested), c.result);
    EXPECT_EQ(Fields(record), Fields(expected));
}

// A request for 10 cycles is cut to 3 by the raw material, so the result is 3 products for 6 raw.
// Requests of zero or less, and raw amounts per cycle of zero or less, give an all-zero result and
// leave the record alone.
INSTANTIATE_TEST_SUITE_P(
    FacilityData, PerCycleStep,
    testing::Values(CycleCase{"OneCycle", ExampleRecord(), 1, {1, 2, 1}},
                    CycleCase{"RequestBoundedByRawMaterial", ExampleRecord(), 10, {3, 6, 3}},
                    CycleCase{"RawMaterialBelowOneCycle",
                              With(ExampleRecord(), [](FacilityData& d) { d.rawMatAmount = 1; }),
                              1,
                              {0, 0, 0}},
                    CycleCase{"LastCycleOvershootsTheCapacity",
                              With(ExampleRecord(),
                                   [](FacilityData& d) {
                                       // One slot is free and the cycle makes 3. The result
                                       // reports the full 3, not the 1 that would have fitted.
                                       d.rawMatAmountPerCycle = 1;
                                       d.productAmount = 9;
                                       d.productAmountPerCycle = 3;
                                   }),
                              1,
                              {3, 1, 1}},
                    CycleCase{"OverCapacity",
                              With(ExampleRecord(), [](FacilityData& d) { d.productAmount = 11; }),
                              1,
                              {0, 0, 0}},
                    CycleCase{"NoCyclesRequested", ExampleRecord(), 0, {0, 0, 0}},
                    CycleCase{"NegativeRequest", ExampleRecord(), -4, {0, 0, 0}},
                    CycleCase{"ZeroRawPerCycle",
                              With(ExampleRecord(), [](FacilityData& d) { d.rawMatAmountPerCycle = 0; }),
                              1,
                              {0, 0, 0}},
                    CycleCase{"NegativeRawPerCycle",
                              With(ExampleRecord(), [](FacilityData& d) { d.rawMatAmountPerCycle = -1; }),
                              1,
                              {0, 0, 0}}),
    [](const testing::TestParamInfo<CycleCase>& testInfo) { return testInfo.param.name; });

TEST(FacilityData, ExtremeAmountsSaturateInsteadOfOverflowing) {
    ManualClockScope clock(SAVED_AT);
    // The request, the raw material and the product room each allow 2'147'483'647 cycles. At 1000
    // products per cycle the yield is far beyond 32 bits, so the gain must stop at the highest
    // value, while the raw material is used up exactly to 0.
    FacilityData record{.rawMatAmount = INT32_HIGHEST,
                        .rawMatAmountPerCycle = 1,
                        .productAmount = 0,
                        .productAmountMax = INT32_HIGHEST,
                        .productAmountPerCycle = 1000,
                        .productionCycle = 1.0f};

    const ProductionCycleData result = record.UpdateByCycle(INT32_HIGHEST);
    EXPECT_EQ(result, (ProductionCycleData{INT32_HIGHEST, INT32_HIGHEST, INT32_HIGHEST}));
    EXPECT_EQ(record.productAmount, INT32_HIGHEST);
    EXPECT_EQ(record.rawMatAmount, 0);
}

TEST(FacilityData, ProductRoomOfACorruptRecordDoesNotOverflow) {
    // The highest value minus the lowest is 4'294'967'295, which does not fit in 32 bits, so the
    // room is held at the highest value.
    FacilityData record{.rawMatAmountPerCycle = 1,
                        .productAmount = std::numeric_limits<std::int32_t>::min(),
                        .productAmountMax = INT32_HIGHEST};
    EXPECT_EQ(record.productRemainSlots(), INT32_HIGHEST);
    EXPECT_EQ(record.cycleCount_BasedOnProductMax(), INT32_HIGHEST);

    // Saturation must not hide the sign: 10 - 12 stays -2 and is not raised to 0.
    record.productAmount = 12;
    record.productAmountMax = 10;
    EXPECT_EQ(record.productRemainSlots(), -2);
}

// A start in 2040: the record's stamp goes past the 32-bit range, is stored as a JSON number and
// read back whole, and an hour away produces the cycles an hour allows.
TEST(FacilityData, AStartIn2040StampsAndCatchesUpPast2038) {
    // Lies above 2'147'483'647, the highest signed 32-bit value, so a narrower field anywhere on
    // the way would change it.
    constexpr std::int64_t NEW_YEAR_2040 = 2'208'988'800;
    ManualClockScope clock(static_cast<double>(NEW_YEAR_2040));
    FacilityData record = ExampleRecord();
    record.timestamp = NEW_YEAR_2040;
    const nlohmann::json stored = platform::FieldCodec<FacilityData>::Write(record);
    EXPECT_EQ(stored.at("timestamp").get<std::int64_t>(), NEW_YEAR_2040);

    // Starts from defaults, so the stamp and the amounts checked below can only come from the
    // stored JSON.
    FacilityData loaded;
    platform::NoReferenceReads noReferences;
    platform::FieldCodec<FacilityData>::Read(stored, loaded, noReferences);
    EXPECT_EQ(loaded.timestamp, NEW_YEAR_2040);
    // An hour at 3 s per cycle allows 1200 cycles, so time is not the limit. The 7 raw at 2 per
    // cycle are, which leaves 1 raw and 3 products.
    clock.Clock().AdvanceSeconds(3600);
    loaded.UpdateByOfflineTime();
    EXPECT_EQ(loaded.rawMatAmount, 1) << "3 cycles: the raw material bounds them, not a stuck clock";
    EXPECT_EQ(loaded.productAmount, 3);
}

TEST(FacilityData, AStoredThirtyTwoBitStampReadsAsTheSameSecond) {
    nlohmann::json stored = platform::FieldCodec<FacilityData>::Write(ExampleRecord());
    // Replaces the written stamp with the last second that a signed 32-bit count can hold.
    stored["timestamp"] = INT32_HIGHEST;
    FacilityData loaded;
    platform::NoReferenceReads noReferences;
    platform::FieldCodec<FacilityData>::Read(stored, loaded, noReferences);
    EXPECT_EQ(loaded.timestamp, INT32_HIGHEST);
}

}  // namespace
}  // namespace sw::game
