#pragma once
// The zone around the character that takes up loose items: each physics step an item stays in
// it, a pickable item is taken (no longer pickable, its physics removed) and handed to the stack
// through PlayerCollectRes. Nothing is taken while the stack does not accept the item (full, or
// the level holds its kind back): the item waits on the ground.

#include "platform/core/Behaviour.h"
#include "platform/physics/Collider.h"

namespace sw::game {

class PlayerPickUpTrigger : public platform::Behaviour {
  public:
    void OnTriggerStay(platform::Collider& other) override;
};

}  // namespace sw::game
