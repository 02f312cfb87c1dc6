#pragma once
// Ties a facility's visibility to the levels of up to two other facilities. Optional: it sits on
// the facility's own scene object, and a facility without one is always unlocked. An empty
// requirement always holds, so a condition with neither facility set never locks anything.

#include <cstdint>

#include "game/economy/Facility.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::game {

class FacilityUnlockCondition : public platform::Behaviour {
  public:
    platform::Ref<Facility> requireFacilityA;
    std::int32_t requireLevelA = 0;
    platform::Ref<Facility> requireFacilityB;
    std::int32_t requireLevelB = 0;

    // Every set requirement's facility stands at least at its level.
    [[nodiscard]] bool IsUnlocked() const;
    // The condition on the facility's own scene object, or true when it carries none.
    [[nodiscard]] static bool IsUnlocked(const Facility& facility);

    static void Reflect(platform::TypeBuilder<FacilityUnlockCondition>& t) {
        t.Field("requireFacilityA", &FacilityUnlockCondition::requireFacilityA)
            .Field("requireLevelA", &FacilityUnlockCondition::requireLevelA)
            .Field("requireFacilityB", &FacilityUnlockCondition::requireFacilityB)
            .Field("requireLevelB", &FacilityUnlockCondition::requireLevelB);
    }
};

}  // namespace sw::game
