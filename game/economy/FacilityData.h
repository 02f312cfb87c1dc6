#pragma once
// A facility's whole economic state, saved as one record. Production turns raw material into
// products in whole cycles, bounded by elapsed time (offline only), the raw material on hand and
// the room left for products.
//
// The bounds are computed in 32-bit float and floored, as stored records have always been
// replayed that way. A non-positive divisor (a broken data-sheet row) gives 0 cycles; a quotient
// beyond the 32-bit range clamps to it.

#include <cstdint>

#include "game/economy/FacilityDiskData.h"
#include "game/economy/ProductionCycleData.h"
#include "platform/scene/FieldCodec.h"

namespace sw::game {

struct FacilityData {
    std::int32_t level = 0;  // row index into the data sheet; 0 is the first level
    // Clock value where the offline span starts. 64-bit so the clock runs on past 2038; records
    // stored with 32-bit values read unchanged.
    std::int64_t timestamp = 0;
    std::int32_t creationDate = 0;
    std::int32_t rawMatAmount = 0;
    std::int32_t rawMatAmountMax = 0;
    std::int32_t rawMatAmountPerCycle = 0;
    std::int32_t productAmount = 0;
    std::int32_t productAmountMax = 0;
    std::int32_t productAmountPerCycle = 0;
    float productionCycle = 0.0f;  // seconds per cycle
    std::int32_t upgradeReqAmount = 0;

    // Seconds since timestamp by the game clock; 0 when the clock reads earlier than timestamp.
    [[nodiscard]] std::int32_t deltaSec() const;
    [[nodiscard]] std::int32_t productRemainSlots() const;
    [[nodiscard]] std::int32_t cycleCount_BasedOnTime() const;
    [[nodiscard]] std::int32_t cycleCount_BasedOnRawMat() const;
    // Divides the free product room by the raw-material amount per cycle (not the product amount):
    // a cycle may therefore overshoot the capacity, and saved records rely on that.
    [[nodiscard]] std::int32_t cycleCount_BasedOnProductMax() const;

    // Takes the level's figures from a data-sheet row; level, timestamp, creationDate and the
    // held amounts stay as they are.
    void ReadFromDisk(const FacilityDiskData& facilityDiskData);

    // Catches up on the cycles the time since timestamp and the stocks allow. Leaves timestamp
    // alone: only the facility moves the start of the offline span. Returns what it made.
    ProductionCycleData UpdateByOfflineTime();

    // Runs up to cycleCount cycles now, bounded by the stocks but not by time (the caller's timer
    // paces it).
    ProductionCycleData UpdateByCycle(std::int32_t cycleCount);

    // The eleven fields by name, as scenes and the save store write them.
    static void Describe(platform::StructBuilder<FacilityData>& b) {
        b.Field("level", &FacilityData::level)
            .Field("timestamp", &FacilityData::timestamp)
            .Field("creationDate", &FacilityData::creationDate)
            .Field("rawMatAmount", &FacilityData::rawMatAmount)
            .Field("rawMatAmountMax", &FacilityData::rawMatAmountMax)
            .Field("rawMatAmountPerCycle", &FacilityData::rawMatAmountPerCycle)
            .Field("productAmount", &FacilityData::productAmount)
            .Field("productAmountMax", &FacilityData::productAmountMax)
            .Field("productAmountPerCycle", &FacilityData::productAmountPerCycle)
            .Field("productionCycle", &FacilityData::productionCycle)
            .Field("upgradeReqAmount", &FacilityData::upgradeReqAmount);
    }

  private:
    // Runs n cycles (n >= 0) and returns the change.
    ProductionCycleData RunCycles(std::int32_t n);
};

}  // namespace sw::game
