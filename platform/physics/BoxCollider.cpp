/*
 * Describes a box by its centre and size, built afresh on each Geometry call.
 */
#include "platform/physics/BoxCollider.h"

namespace sw::platform {

void BoxCollider::SetSize(const Vec3& size) {
    size_ = size;
    // Comes after the store, so Geometry already returns the new size.
    ShapeChanged();
}

ColliderGeometry BoxCollider::Geometry() const {
    ColliderGeometry geometry;
    geometry.shape = ColliderShape::Box;
    geometry.center = Center();
    geometry.size = size_;
    return geometry;
}

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
    t.Base<Collider>().Field("size", &BoxCollider::size_);
}

}  // namespace sw::platform
