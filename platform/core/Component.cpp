/*
 * Reaches the transform and world through the owner, so neither works before owner_ is set.
 */
#include "platform/core/Component.h"

#include "platform/core/SceneObject.h"

namespace sw::platform {

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return owner_->GetTransform();
}

World& Component::GetWorld() const {
    return owner_->GetWorld();
}

}  // namespace sw::platform
