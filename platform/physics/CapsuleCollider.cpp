/*
 * Stores a capsule's radius, height and direction and hands them to physics as a ColliderGeometry;
 * each setter ends in ShapeChanged, so a registered collider is reshaped at once.
 */
#include "platform/physics/CapsuleCollider.h"

namespace sw::platform {

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleDirection direction) {
    direction_ = direction;
    ShapeChanged();
}

ColliderGeometry CapsuleCollider::Geometry() const {
    ColliderGeometry geometry;
    geometry.shape = ColliderShape::Capsule;
    geometry.center = Center();
    geometry.radius = radius_;
    geometry.height = height_;
    // The enum's values double as axis numbers (Y gives 1), so renumbering it would turn the
    // capsules.
    geometry.axis = static_cast<int>(direction_);
    return geometry;
}

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
    t.Base<Collider>()
        .Field("radius", &CapsuleCollider::radius_)
        .Field("height", &CapsuleCollider::height_)
        .Field("direction", &CapsuleCollider::direction_);
}

}  // namespace sw::platform
