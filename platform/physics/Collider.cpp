/*
 * Registers a collider with its world's physics service on enable and removes it on disable. While
 * it is registered, physics_ and slot_ lead to the service's record of it; otherwise the setters
 * only store their values.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/PhysicsImpl.h"

namespace sw::platform {

void Collider::Reflect(TypeBuilder<Collider>& t) {
    t.Field("isTrigger", &Collider::isTrigger_).Field("center", &Collider::center_);
}

void Collider::OnEnable() {
    PhysicsWorld::Of(GetWorld()).impl_->AddCollider(*this);
}

void Collider::OnDisable() {
    if (physics_) physics_->impl_->RemoveCollider(*this);
}

void Collider::SetTrigger(bool isTrigger) {
    if (isTrigger_ == isTrigger) return;
    isTrigger_ = isTrigger;
    // A collider that changes kind leaves (with its exits) and joins again as the other kind.
    if (PhysicsWorld* physics = physics_) {
        // physics_ is set only while registered, hence the local copy; exit callbacks may disable
        // this collider, hence the check before it joins again.
        physics->impl_->RemoveCollider(*this);
        if (IsActiveAndEnabled()) physics->impl_->AddCollider(*this);
    }
}

void Collider::SetCenter(const Vec3& center) {
    center_ = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (physics_) physics_->impl_->ReshapeCollider(*this);
}

RigidBody* Collider::AttachedRigidBody() const {
    if (!physics_) return nullptr;
    const ColliderEntry& entry = physics_->impl_->colliders[static_cast<std::size_t>(slot_)];
    // A negative body index marks a static collider.
    return entry.body >= 0 ? physics_->impl_->bodies[static_cast<std::size_t>(entry.body)].body : nullptr;
}

}  // namespace sw::platform
