#include "game/economy/FacilityUnlockCondition.h"

#include "platform/core/SceneObject.h"

namespace sw::game {
namespace {

// A requirement whose facility is not set (or no longer exists) holds.
bool Holds(const platform::Ref<Facility>& required, std::int32_t level) {
    const Facility* facility = required.Get();
    return !facility || facility->mainData.level >= level;
}

}  // namespace

bool FacilityUnlockCondition::IsUnlocked() const {
    return Holds(requireFacilityA, requireLevelA) && Holds(requireFacilityB, requireLevelB);
}

bool FacilityUnlockCondition::IsUnlocked(const Facility& facility) {
    const auto* condition = facility.GetSceneObject().GetComponent<FacilityUnlockCondition>();
    return !condition || condition->IsUnlocked();
}

}  // namespace sw::game
