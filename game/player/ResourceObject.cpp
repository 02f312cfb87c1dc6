#include "game/player/ResourceObject.h"

#include "game/economy/ProductModel.h"
#include "game/flow/IdleConst.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/haptics/HapticsService.h"
#include "platform/scene/Instantiate.h"

namespace sw::game {

using platform::Ref;
using platform::Transform;

ResourceObject* ResourceObject::Spawn(ResourceType kind, Transform& parent) {
    const platform::SceneObject* original = IdleConst::GetResTemplate(kind);
    if (!original) return nullptr;  // the catalogue has logged the gap
    platform::SceneObject& copy = platform::Instantiate(*original, &parent);
    copy.GetTransform().SetLocalPosition(platform::Vec3{0, 0, 0});
    ResourceObject* item = copy.GetComponent<ResourceObject>();
    if (!item) {
        platform::LogError("item template '{}' has no ResourceObject; no item is made for it",
                           original->GetName());
        copy.GetWorld().Destroy(copy);
    }
    return item;
}

lib::CurvyTracing& ResourceObject::FlyToTarget(Transform& destination) {
    target = Ref<Transform>(destination);
    GetTransform().SetParent(nullptr, true);
    taptic = false;
    flying_ = true;

    lib::CurvyTracing& flight = lib::CurvyTracing::Init(GetTransform(), destination);
    flight.spreadRadius = FLIGHT_SPREAD_RADIUS;
    flight.slerpDir = FLIGHT_SLERP_DIR;
    flight.turnRatio = FLIGHT_TURN_RATIO;
    flight.totalTime = FLIGHT_TIME;
    flight.destroyOnComplete = false;
    // By reference: the flight component may outlive this behaviour on the same object.
    const Ref<ResourceObject> self(*this);
    flight.callback = [self] {
        if (ResourceObject* item = self.Get()) item->OnFlyEnd();
    };
    flight.PlayNextFrame();
    return flight;
}

void ResourceObject::OnFlyEnd() {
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
