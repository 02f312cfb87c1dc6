/*
 * Supplies a sphere's center and unscaled radius as geometry, and reports each radius change so
 * that a registered collider is reshaped.
 */
#include "platform/physics/SphereCollider.h"

namespace sw::platform {

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

ColliderGeometry SphereCollider::Geometry() const {
    ColliderGeometry geometry;
    geometry.shape = ColliderShape::Sphere;
    geometry.center = Center();
    // Size, height and axis keep their defaults; they belong to other shapes.
    geometry.radius = radius_;
    return geometry;
}

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
    t.Base<Collider>().Field("radius", &SphereCollider::radius_);
}

}  // namespace sw::platform
