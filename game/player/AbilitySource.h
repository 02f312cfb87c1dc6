#pragma once
// The seam between the facilities and the player's abilities. A facility whose upgrades raise an
// ability implements AbilitySource: the research facility answers Research (its levels unlock
// stack-count and movement rows), a sugar cane field answers Field (its levels unlock farm-tool
// rows). PlayerAbilities tests the data of each FacilityUpgraded broadcast against this interface
// only, so it needs no facility class; a facility that does not implement it raises nothing.
//
// FacilityUpgraded carries the upgraded facility as a `platform::Object*` in the event's data.

#include <cstdint>

namespace sw::game {

enum class AbilitySourceKind : std::uint8_t {
    Research,
    Field,
};

class AbilitySource {
  public:
    virtual ~AbilitySource() = default;

    [[nodiscard]] virtual AbilitySourceKind GetAbilitySourceKind() const = 0;
    // The facility's level after the upgrade (its record's `level`).
    [[nodiscard]] virtual std::int32_t GetAbilitySourceLevel() const = 0;
    // The level the facility had when this level was first entered (its scene's): every level
    // above it was gained in play, and each raised the abilities as it was gained.
    [[nodiscard]] virtual std::int32_t GetAbilitySourceFirstLevel() const = 0;
};

}  // namespace sw::game
