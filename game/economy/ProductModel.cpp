#include "game/economy/ProductModel.h"

#include "platform/scene/Instantiate.h"

namespace sw::game {

ProductModel& ProductModel::SpawnAtPoint(platform::Transform& holder) const {
    ProductModel& copy = platform::Instantiate(*this, &holder);
    platform::Transform& transform = copy.GetTransform();
    transform.SetLocalPosition({0, 0, 0});
    transform.SetLocalRotation(glm::identity<platform::Quat>());
    return copy;
}

}  // namespace sw::game
