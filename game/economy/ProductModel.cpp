/*
 * Hands out pooled copies of a model template and takes them back: SpawnAtPoint runs on the
 * template, Release on the copy it returned, and the copy's `pool_` links the two.
 */
#include "game/economy/ProductModel.h"

#include "platform/core/Assert.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace sw::game {

ProductModel& ProductModel::SpawnAtPoint(platform::Transform& holder) const {
    platform::ObjectPool& pool = platform::ObjectPool::Of(GetSceneObject());
    platform::SceneObject* object = pool.Spawn(&holder);
    ProductModel* copy = object ? object->GetComponent<ProductModel>() : nullptr;
    SW_ASSERT(copy, "a product model's copy carries the model");
    // Set on the copy, not on the template, because Release has only the copy to find the pool
    // from.
    copy->pool_ = platform::Ref<platform::ObjectPool>(pool);
    platform::Transform& transform = copy->GetTransform();
    transform.SetLocalPosition({0, 0, 0});
    transform.SetLocalRotation(glm::identity<platform::Quat>());
    return *copy;
}

void ProductModel::Release() {
    if (platform::ObjectPool* pool = pool_.Get(); pool && pool->IsSpawned(GetSceneObject())) {
        pool->Despawn(GetSceneObject());
        return;
    }
    GetWorld().Destroy(GetSceneObject());
}

}  // namespace sw::game
