/*
 * Carries an item from its catalogue template through its flights to its end. Spawn takes a copy
 * from the template's pool and clears what the last use left on it. FlyToTarget detaches the item
 * and prepares a flight that calls OnFlyEnd, which settles it under its target. The pool reference
 * set in Spawn decides whether Discard and FlyToUseUp give the item back or destroy it.
 */
#include "game/player/ResourceObject.h"

#include "game/economy/ProductModel.h"
#include "game/flow/IdleConst.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/haptics/HapticsService.h"

namespace sw::game {

using platform::Ref;
using platform::Transform;

ResourceObject* ResourceObject::Spawn(ResourceType kind, Transform& parent) {
    // Passing a pointer picks the other overload, which does the pooling; passing the reference
    // would call this method again without end.
    ResourceObject* item = Spawn(kind, &parent);
    if (item) item->GetTransform().SetLocalPosition(platform::Vec3{0, 0, 0});
    return item;
}

ResourceObject* ResourceObject::Spawn(ResourceType kind, Transform* parent) {
    const platform::SceneObject* original = IdleConst::GetResTemplate(kind);
    if (!original) return nullptr;  // the catalogue has logged the gap
    platform::ObjectPool& pool = platform::ObjectPool::Of(*original);
    platform::SceneObject* copy = pool.Spawn(parent);
    if (!copy) return nullptr;
    ResourceObject* item = copy->GetComponent<ResourceObject>();
    if (!item) {
        platform::LogError("item template '{}' has no ResourceObject; no item is made for it",
                           original->GetName());
        copy->GetWorld().Destroy(copy);
        return nullptr;
    }
    item->ResetForReuse();
    item->pool = platform::Ref<platform::ObjectPool>(pool);
    return item;
}

void ResourceObject::ResetForReuse() {
    // A pooled item keeps its fields, so a leftover spawnProduct would put out a product model at
    // its next landing.
    spawnProduct = false;
    taptic = false;
    flying_ = false;
    target.Reset();
    // An item used up mid-flight still has its flight's constraint switched on, which would pull
    // it back to that flight's points as soon as it is active again.
    if (auto* flight = GetSceneObject().GetComponent<lib::CurvyTracing>()) {
        flight->tween0.Cancel();
        flight->tween1.Cancel();
        flight->tween2.Cancel();
        if (platform::PositionConstraint* constraint = flight->positionConstraint.Get())
            constraint->SetEnabled(false);
    }
}

void ResourceObject::Discard() {
    platform::SceneObject& object = GetSceneObject();
    if (platform::ObjectPool* home = pool.Get(); home && home->IsSpawned(object)) {
        home->Despawn(object);
        return;
    }
    GetWorld().Destroy(object);
}

lib::CurvyTracing& ResourceObject::FlyToTarget(Transform& destination) {
    target = Ref<Transform>(destination);
    GetTransform().SetParent(nullptr, true);
    // Cleared for each flight, so a caller that wants the tap sets taptic after this call, as
    // OnPlayerCollectRes does; RePosition saves and restores it around a redirect.
    taptic = false;
    flying_ = true;

    lib::CurvyTracing& flight = lib::CurvyTracing::Init(GetTransform(), destination);
    flight.spreadRadius = FLIGHT_SPREAD_RADIUS;
    flight.slerpDir = FLIGHT_SLERP_DIR;
    flight.turnRatio = FLIGHT_TURN_RATIO;
    flight.totalTime = FLIGHT_TIME;
    // Both endings are reset so that a plain flight leaves its item alive. FlyToUseUp chooses one
    // of them afterwards, in time because the flight starts on the next frame.
    flight.destroyOnComplete = false;
    flight.objectPool.Reset();  // a reused item's last flight may have ended in its pool
    // By reference: the flight component may outlive this behaviour on the same object.
    const Ref<ResourceObject> self(*this);
    flight.callback = [self] {
        if (ResourceObject* item = self.Get()) item->OnFlyEnd();
    };
    flight.PlayNextFrame();
    return flight;
}

lib::CurvyTracing& ResourceObject::FlyToUseUp(Transform& destination) {
    lib::CurvyTracing& flight = FlyToTarget(destination);
    platform::ObjectPool* home = pool.Get();
    if (home && home->IsSpawned(GetSceneObject())) return flight.SetObjectPool(home);
    return flight.SetDestroyOnComplete(true);
}

void ResourceObject::OnFlyEnd() {
    // Cleared before the target test, so an item whose target is gone stops counting as flying,
    // though it stays detached.
    flying_ = false;
    Transform* destination = target.Get();
    if (!destination) return;  // the flight reports a target lost on the way
    GetTransform().SetParent(destination, true);
    GetTransform().SetLocalRotation(glm::identity<platform::Quat>());
    if (spawnProduct) {
        if (const ProductModel* model = IdleConst::GetResProductModel(type))
            model->SpawnAtPoint(*destination);
    }
    if (taptic) platform::HapticsService::Of(GetWorld()).Play(platform::HapticPattern::MediumImpact);
}

}  // namespace sw::game
