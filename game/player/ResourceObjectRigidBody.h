#pragma once
// Makes a loose item (one a harvested plant drops) a physics body for the pickup zone to find:
// a box collider and a rigid body with drag 1. It cannot be picked up for its first 0.8 seconds,
// so the player sees it fall before it flies onto the stack. Taking it up removes the physics
// again (RemovePhysicsComponents), since a flying or carried item must not fall or collide.

#include "game/player/ResourceObject.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"
#include "tween/TweenID.h"

namespace sw::game {

class ResourceObjectRigidBody : public platform::Behaviour {
  public:
    static constexpr float DRAG = 1;
    // Seconds before a dropped item may be picked up.
    static constexpr float PICKABLE_DELAY = 0.8f;

    platform::Ref<ResourceObject> resObj;
    tween::TweenID delayPickableTween;

    // Gets or adds this behaviour, a box collider (enabled) and a rigid body on the item's
    // object, then holds the item back from pickup for PICKABLE_DELAY seconds.
    static void MakePhysicsPickable(ResourceObject& resObj);
    // Undoes MakePhysicsPickable; an item that was never made pickable is left alone.
    static void RemovePhysicsComponents(ResourceObject& resObj);

    // Not pickable now; pickable again after PICKABLE_DELAY seconds.
    void DelayPickable();
};

}  // namespace sw::game
