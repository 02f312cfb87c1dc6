#pragma once
// An endless floor through the object's position (plus `center`), facing the object's up axis.
// Everything below it counts as inside, so nothing falls through however fast it moves. A ground
// plane never becomes part of a rigid body: it is static even below one, and follows its transform.

#include "platform/physics/Collider.h"

namespace sw::platform {

class GroundPlane final : public Collider {
  public:
    [[nodiscard]] ColliderGeometry Geometry() const override;
    static void Reflect(TypeBuilder<GroundPlane>& t);
};

}  // namespace sw::platform
