#pragma once
// What a ray cast found. A record keeps a Ref to the collider, so a hit stored in a component
// reads as "no collider" once the collider is gone rather than dangling.

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace sw::platform {

class Collider;

struct RaycastHit {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    float distance = 0;
    Ref<Collider> collider;

    [[nodiscard]] Collider* GetCollider() const;
};

}  // namespace sw::platform
