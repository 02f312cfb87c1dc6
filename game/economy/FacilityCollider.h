#pragma once
// A trigger zone of a facility: when the player's collider enters or leaves it, the zone calls the
// facility's operations its flags name, always in the order collect, donate, info, upgrade. Other
// colliders (items, customers) are ignored, and so is staying inside: the facility's own timers
// pace what happens while the player stands there.
//
// The zone sits on a scene object with a trigger collider, on the facility's object or below it.
// Scenes write the flags as "fcType" ("type" names the component's class in a scene entry).

#include "game/economy/FCType.h"
#include "game/economy/Facility.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::game {

class FacilityCollider : public platform::Behaviour {
  public:
    FCType type = FCType::None;

    // The facility the zone serves: the nearest one on its object or above, found at creation.
    [[nodiscard]] Facility* GetFacility() const { return facility.Get(); }

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

    static void Reflect(platform::TypeBuilder<FacilityCollider>& t) {
        t.Field("fcType", &FacilityCollider::type);
    }

  protected:
    void Awake() override;

  private:
    platform::Ref<Facility> facility;
};

}  // namespace sw::game
