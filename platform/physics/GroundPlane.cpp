/*
 * Describes an endless plane by shape and center alone; the other geometry fields keep their
 * defaults.
 */
#include "platform/physics/GroundPlane.h"

namespace sw::platform {

ColliderGeometry GroundPlane::Geometry() const {
    ColliderGeometry geometry;
    geometry.shape = ColliderShape::Plane;
    geometry.center = Center();
    return geometry;
}

void GroundPlane::Reflect(TypeBuilder<GroundPlane>& t) {
    t.Base<Collider>();
}

}  // namespace sw::platform
