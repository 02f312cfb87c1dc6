// Offline production through the real executable: a factory's record is moved an hour into the
// past with `sugarworks save set`, and the next start fills its product pile by exactly the cycles
// that hour, the raw material on hand and the room for products allow.

#include <algorithm>
#include <cmath>
#include <ostream>

#include "tests/e2e/Sugarworks.h"

namespace sw::e2e {
namespace {

constexpr long long IN_2027 = 1'800'000'000;
// 2040-01-01 00:00:00 UTC, past the last second a 32-bit count holds (2038-01-19).
constexpr long long IN_2040 = 2'208'988'800;
constexpr int HOUR = 3600;

struct OfflineCase {
    const char* name;
    // The record's stocks before the hour away: raw material, and how far below its capacity the
    // product pile stands.
    int raw;
    int roomBelowMax;
    long long start = IN_2027;  // the simulated clock's start, in Unix seconds
};

void PrintTo(const OfflineCase& c, std::ostream* out) {
    *out << c.name;
}

class OfflineProduction : public Sugarworks, public testing::WithParamInterface<OfflineCase> {};

TEST_P(OfflineProduction, FillsTheProductPileByTheCyclesTheHourAllows) {
    const OfflineCase& c = GetParam();
    // Far enough into the first level for its factory to be open.
    const Json played = RunForSummary(
        {"run", "--autopilot", "--seconds", "150", "--seed", "2", "--start-time", std::to_string(c.start)},
        "played");
    const Json factory = FacilityOf(played, "FactoryFC");
    ASSERT_TRUE(factory.is_object());
    ASSERT_TRUE(factory["visible"].get<bool>()) << "the factory has not opened in 150 s";
    const std::string key = "Facility/" + factory["guid"].get<std::string>();

    Json record = Stored(key);
    ASSERT_TRUE(record.is_object()) << key;
    Json& data = record["mainData"];
    const long long stamped = data["timestamp"];
    ASSERT_GE(stamped, c.start) << "stamped with the game's clock";
    const int rawMax = data["rawMatAmountMax"];
    const int productMax = data["productAmountMax"];
    const int rawPerCycle = data["rawMatAmountPerCycle"];
    const int productPerCycle = data["productAmountPerCycle"];
    const float cycle = data["productionCycle"];
    const int raw = std::min(c.raw, rawMax);
    const int products = productMax - c.roomBelowMax;
    data["rawMatAmount"] = raw;
    data["productAmount"] = products;
    data["timestamp"] = stamped - HOUR;
    Store(key, record);

    // Started at the moment the record was stamped: it has been away exactly one hour.
    const Json after =
        RunForSummary({"run", "--frames", "3", "--start-time", std::to_string(stamped)}, "after");
    const Json restarted = FacilityOf(after, "FactoryFC");
    ASSERT_TRUE(restarted.is_object());

    const int byTime = static_cast<int>(std::floor(static_cast<float>(HOUR) / cycle));
    const int byRaw = raw / rawPerCycle;
    const int byRoom = (productMax - products) / rawPerCycle;
    const int cycles = std::min({byTime, byRaw, byRoom});
    EXPECT_EQ(restarted["mainData"]["rawMatAmount"], raw - cycles * rawPerCycle);
    EXPECT_EQ(restarted["mainData"]["productAmount"], products + cycles * productPerCycle);
    EXPECT_EQ(restarted["piles"]["product"], products + cycles * productPerCycle)
        << "the pile shows them all";
    EXPECT_EQ(restarted["piles"]["raw"], raw - cycles * rawPerCycle);
}

INSTANTIATE_TEST_SUITE_P(Bounds, OfflineProduction,
                         testing::Values(OfflineCase{"RawMaterialRunsOut", 7, 20},
                                         OfflineCase{"ProductRoomRunsOut", 1000, 4},
                                         OfflineCase{"RawMaterialRunsOutIn2040", 7, 20, IN_2040}),
                         [](const testing::TestParamInfo<OfflineCase>& param) { return param.param.name; });

}  // namespace
}  // namespace sw::e2e
