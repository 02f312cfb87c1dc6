/*
 * Checks the stack, then the item, and marks the item taken before announcing it.
 */
#include "game/player/PlayerPickUpTrigger.h"

#include <any>

#include "game/player/PlayerResourceStack.h"
#include "game/player/ResourceObject.h"
#include "game/player/ResourceObjectRigidBody.h"
#include "platform/core/SceneObject.h"
#include "tween/TweenExt.h"

namespace sw::game {

void PlayerPickUpTrigger::OnTriggerStay(platform::Collider& other) {
    const PlayerResourceStack* stack = PlayerResourceStack::instance.Get();
    if (!stack || stack->IsFull()) return;
    ResourceObject* item = other.GetSceneObject().GetComponent<ResourceObject>();
    if (!item || !item->isPickable || !stack->Accepts(item->type)) return;
    // Cleared before the dispatch, so a later physics step finds the item unpickable and does not
    // hand it over twice.
    item->isPickable = false;
    ResourceObjectRigidBody::RemovePhysicsComponents(*item);
    // The payload is typed ResourceObject*, and a listener must any_cast to exactly that.
    tween::TweenExt::Dispatch(*this, tween::GameEvent::PlayerCollectRes, std::any(item));
}

}  // namespace sw::game
