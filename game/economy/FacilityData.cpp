#include "game/economy/FacilityData.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/flow/IdleDataManager.h"

namespace sw::game {
namespace {

constexpr std::int32_t INT32_LOWEST = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t INT32_HIGHEST = std::numeric_limits<std::int32_t>::max();

std::int32_t ClampToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_LOWEST, INT32_HIGHEST));
}

// Converting a float outside the int32 range (or NaN) is undefined, so clamp first.
std::int32_t FloorToInt32(float quotient) {
    if (std::isnan(quotient)) return 0;
    const float floored = std::floor(quotient);
    // 2^31 is exact in float; INT32_MAX itself is not.
    if (floored >= 2147483648.0f) return INT32_HIGHEST;
    if (floored <= -2147483648.0f) return INT32_LOWEST;
    return static_cast<std::int32_t>(floored);
}

// !(x > 0) also turns away NaN.
std::int32_t FloorDivide(float dividend, float divisor) {
    if (!(divisor > 0.0f)) return 0;
    return FloorToInt32(dividend / divisor);
}

}  // namespace

std::int32_t FacilityData::deltaSec() const {
    return IdleDataManager::GetValidDeltaTime(timestamp);
}

std::int32_t FacilityData::productRemainSlots() const {
    return ClampToInt32(std::int64_t{productAmountMax} - productAmount);
}

std::int32_t FacilityData::cycleCount_BasedOnTime() const {
    return FloorDivide(static_cast<float>(deltaSec()), productionCycle);
}

std::int32_t FacilityData::cycleCount_BasedOnRawMat() const {
    return FloorDivide(static_cast<float>(rawMatAmount), static_cast<float>(rawMatAmountPerCycle));
}

std::int32_t FacilityData::cycleCount_BasedOnProductMax() const {
    // The difference in 64 bits, so a corrupt record cannot overflow it; same float as in 32.
    const std::int64_t room = std::int64_t{productAmountMax} - productAmount;
    return FloorDivide(static_cast<float>(room), static_cast<float>(rawMatAmountPerCycle));
}

void FacilityData::ReadFromDisk(const FacilityDiskData& facilityDiskData) {
    rawMatAmountMax = facilityDiskData.rawMatAmountMax;
    rawMatAmountPerCycle = facilityDiskData.rawMatAmountPerCycle;
    productAmountMax = facilityDiskData.productAmountMax;
    productAmountPerCycle = facilityDiskData.productAmountPerCycle;
    productionCycle = facilityDiskData.productionCycle;
    upgradeReqAmount = facilityDiskData.upgradeReqAmount;
}

ProductionCycleData FacilityData::UpdateByOfflineTime() {
    const std::int32_t byTime = cycleCount_BasedOnTime();
    const std::int32_t byRawMat = cycleCount_BasedOnRawMat();
    const std::int32_t byProductMax = cycleCount_BasedOnProductMax();
    return RunCycles(std::max(std::min({byTime, byRawMat, byProductMax}), 0));
}

ProductionCycleData FacilityData::UpdateByCycle(std::int32_t cycleCount) {
    const std::int32_t n = std::min({cycleCount, cycleCount_BasedOnRawMat(), cycleCount_BasedOnProductMax()});
    return RunCycles(std::max(n, 0));
}

ProductionCycleData FacilityData::RunCycles(std::int32_t n) {
    // Products per cycle is not bounded by the product room, so the 32-bit product can overflow;
    // saturate instead.
    const std::int64_t deltaProduct = std::int64_t{n} * productAmountPerCycle;
    const std::int64_t deltaRawMat = std::int64_t{n} * rawMatAmountPerCycle;
    productAmount = ClampToInt32(productAmount + deltaProduct);
    rawMatAmount = ClampToInt32(rawMatAmount - deltaRawMat);
    return {ClampToInt32(deltaProduct), ClampToInt32(deltaRawMat), n};
}

}  // namespace sw::game
