#pragma once
// The model a customer carries away after buying: lives on a product model template of the
// catalogue, and copies of it are held in a customer's hand or over its head.

#include "game/economy/ResourceType.h"
#include "platform/core/Behaviour.h"
#include "platform/pool/ObjectPool.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::game {

class ProductModel : public platform::Behaviour {
  public:
    HoldingType type = HoldingType::None;

    // A copy of this model from its pool as a child of `holder`, sitting exactly at the holder's
    // pose (the template's own position and rotation are authoring leftovers).
    ProductModel& SpawnAtPoint(platform::Transform& holder) const;
    // Done with a copy: back to the pool it came from (destroyed when it came from none).
    void Release();

    // Scenes write it as "holdingType": "type" already names the component's class in a scene entry.
    static void Reflect(platform::TypeBuilder<ProductModel>& t) {
        t.Field("holdingType", &ProductModel::type);
    }

  private:
    platform::Ref<platform::ObjectPool> pool_;
};

}  // namespace sw::game
