/*
 * Resolves a hit's collider Ref here, where Collider is a complete type.
 */
#include "platform/physics/RaycastHit.h"

#include "platform/physics/Collider.h"

namespace sw::platform {

Collider* RaycastHit::GetCollider() const {
    return collider.Get();
}

}  // namespace sw::platform
