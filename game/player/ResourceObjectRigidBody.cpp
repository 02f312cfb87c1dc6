/*
 * Turns an item into a loose physics object and back. MakePhysicsPickable adds or reuses the
 * components, then starts a delay during which the item cannot be picked up.
 * RemovePhysicsComponents cancels that delay and undoes the set-up; on an item without this
 * component it changes nothing.
 */
#include "game/player/ResourceObjectRigidBody.h"

#include "lib/util/GameUtil.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "tween/TweenExt.h"

namespace sw::game {

using lib::GameUtil;
using tween::TweenExt;

void ResourceObjectRigidBody::MakePhysicsPickable(ResourceObject& resObj) {
    platform::SceneObject& object = resObj.GetSceneObject();
    auto& physics = GameUtil::GetOrAddComponent<ResourceObjectRigidBody>(object);
    physics.resObj = platform::Ref<ResourceObject>(resObj);
    GameUtil::GetOrAddComponent<platform::BoxCollider>(object).SetEnabled(true);
    GameUtil::GetOrAddComponent<platform::RigidBody>(object).SetDrag(DRAG);
    physics.DelayPickable();
}

void ResourceObjectRigidBody::RemovePhysicsComponents(ResourceObject& resObj) {
    platform::SceneObject& object = resObj.GetSceneObject();
    auto* physics = object.GetComponent<ResourceObjectRigidBody>();
    if (!physics) return;
    // A pending delay must not make the item pickable again once it is carried.
    physics->delayPickableTween.Cancel();
    platform::World& world = object.GetWorld();
    // The collider is only switched off, and MakePhysicsPickable switches it on again; the body
    // and this component are destroyed.
    if (auto* collider = object.GetComponent<platform::Collider>()) collider->SetEnabled(false);
    world.Destroy(*physics);
    if (auto* body = object.GetComponent<platform::RigidBody>()) world.Destroy(*body);
}

void ResourceObjectRigidBody::DelayPickable() {
    ResourceObject* item = resObj.Get();
    if (!item) return;
    item->isPickable = false;
    // The callback needs only the item, so it holds a reference to that and does nothing if the
    // item is gone when the delay ends.
    const platform::Ref<ResourceObject> target(*item);
    TweenExt::setTweenId(TweenExt::After(*this, PICKABLE_DELAY,
                                         [target] {
                                             if (ResourceObject* pickable = target.Get())
                                                 pickable->isPickable = true;
                                         }),
                         delayPickableTween);
}

}  // namespace sw::game
