/*
 * Keeps a body's settings in its own fields and mirrors them into the physics service while
 * registered. OnEnable adds the body to the world's service and OnDisable takes it out; in
 * between, physics_ and slot_ lead to its BodyEntry and Bullet body. Setters store the value
 * before they pass it on, so they also work on a body outside the world. Velocity reads go to
 * Bullet while registered, and requested moves wait in the entry for the next step.
 */
#include "platform/physics/RigidBody.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/BulletConvert.h"
#include "platform/physics/detail/PhysicsImpl.h"

namespace sw::platform {
namespace {

using physics_detail::ToBt;
using physics_detail::ToQuat;
using physics_detail::ToVec3;

// Zeroes the components whose flag is in `set`; x, y and z name the flag for each axis, so one
// helper serves both positions and rotations. With FreezePositionY set, (1, 2, 3) becomes (1, 0,
// 3).
Vec3 WithoutFrozen(Vec3 v, RigidbodyConstraints set, RigidbodyConstraints x, RigidbodyConstraints y,
                   RigidbodyConstraints z) {
    if (HasAll(set, x)) v.x = 0;
    if (HasAll(set, y)) v.y = 0;
    if (HasAll(set, z)) v.z = 0;
    return v;
}

}  // namespace

// Needs physics_ to be set: callers check it first, since slot_ is no valid index outside the
// world.
BodyEntry& RigidBody::Entry() const {
    return physics_->impl_->bodies[static_cast<std::size_t>(slot_)];
}

void RigidBody::Reflect(TypeBuilder<RigidBody>& t) {
    t.Field("mass", &RigidBody::mass_)
        .Field("drag", &RigidBody::drag_)
        .Field("angularDrag", &RigidBody::angularDrag_)
        .Field("useGravity", &RigidBody::useGravity_)
        .Field("isKinematic", &RigidBody::isKinematic_)
        .Field("constraints", &RigidBody::constraints_);
}

void RigidBody::OnEnable() {
    PhysicsWorld::Of(GetWorld()).impl_->AddBody(*this);
}

void RigidBody::OnDisable() {
    if (physics_) physics_->impl_->RemoveBody(*this);
}

void RigidBody::SetMass(float mass) {
    // Written as a negation so that NaN is refused too; the old mass then stays.
    if (!(mass > 0)) {
        LogError("rigid body of '{}': mass {} must be positive", GetSceneObject().GetName(), mass);
        return;
    }
    mass_ = mass;
    if (physics_) physics_->impl_->RebuildBody(slot_);
}

void RigidBody::SetDrag(float drag) {
    drag_ = drag < 0 ? 0 : drag;
    if (physics_) physics_->impl_->RefreshDamping(slot_);
}

void RigidBody::SetAngularDrag(float drag) {
    angularDrag_ = drag < 0 ? 0 : drag;
    if (physics_) physics_->impl_->RefreshDamping(slot_);
}

void RigidBody::SetUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    if (physics_) {
        physics_->impl_->ApplyBodySettings(slot_);
        // A sleeping body is not integrated, so without this it would hang in place when gravity
        // is switched back on.
        Entry().rb->activate(true);
    }
}

void RigidBody::SetKinematic(bool isKinematic) {
    if (isKinematic_ == isKinematic) return;
    isKinematic_ = isKinematic;
    if (physics_) physics_->impl_->RebuildBody(slot_);
}

void RigidBody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    // The stored velocities lose their frozen axes as well, so a body enabled later does not start
    // out along them.
    velocity_ = WithoutFrozen(velocity_, constraints, RigidbodyConstraints::FreezePositionX,
                              RigidbodyConstraints::FreezePositionY, RigidbodyConstraints::FreezePositionZ);
    angularVelocity_ =
        WithoutFrozen(angularVelocity_, constraints, RigidbodyConstraints::FreezeRotationX,
                      RigidbodyConstraints::FreezeRotationY, RigidbodyConstraints::FreezeRotationZ);
    if (physics_) physics_->impl_->ApplyBodySettings(slot_);
}

Vec3 RigidBody::Velocity() const {
    return physics_ ? ToVec3(Entry().rb->getLinearVelocity()) : velocity_;
}

void RigidBody::SetVelocity(const Vec3& velocity) {
    velocity_ = WithoutFrozen(velocity, constraints_, RigidbodyConstraints::FreezePositionX,
                              RigidbodyConstraints::FreezePositionY, RigidbodyConstraints::FreezePositionZ);
    // For a kinematic body the value stays in velocity_ only; Bullet's velocity is left alone.
    if (!physics_ || isKinematic_) return;
    Entry().rb->setLinearVelocity(ToBt(velocity_));
    Entry().rb->activate(true);
}

Vec3 RigidBody::AngularVelocity() const {
    return physics_ ? ToVec3(Entry().rb->getAngularVelocity()) : angularVelocity_;
}

void RigidBody::SetAngularVelocity(const Vec3& velocity) {
    angularVelocity_ =
        WithoutFrozen(velocity, constraints_, RigidbodyConstraints::FreezeRotationX,
                      RigidbodyConstraints::FreezeRotationY, RigidbodyConstraints::FreezeRotationZ);
    if (!physics_ || isKinematic_) return;
    Entry().rb->setAngularVelocity(ToBt(angularVelocity_));
    Entry().rb->activate(true);
}

Vec3 RigidBody::Position() const {
    if (!physics_) return GetTransform().Position();
    const BodyEntry& entry = Entry();
    // From x = 0, two calls that each move to Position() plus 1 on x end at 2, because the second
    // reads the pending 1.
    return entry.hasMovePosition ? entry.movePosition : ToVec3(entry.rb->getWorldTransform().getOrigin());
}

Quat RigidBody::Rotation() const {
    if (!physics_) return GetTransform().Rotation();
    const BodyEntry& entry = Entry();
    return entry.hasMoveRotation ? entry.moveRotation : ToQuat(entry.rb->getWorldTransform().getRotation());
}

void RigidBody::MovePosition(const Vec3& position) {
    if (!physics_) {
        GetTransform().SetPosition(position);  // out of the world: nothing to sweep, just place it
        return;
    }
    BodyEntry& entry = Entry();
    entry.movePosition = position;
    entry.hasMovePosition = true;
}

void RigidBody::MoveRotation(const Quat& rotation) {
    if (!physics_) {
        GetTransform().SetRotation(rotation);
        return;
    }
    BodyEntry& entry = Entry();
    // Rotations must have unit length, which a product of many quaternions can drift away from.
    entry.moveRotation = glm::normalize(rotation);
    entry.hasMoveRotation = true;
}

void RigidBody::AddForce(const Vec3& impulse) {
    if (isKinematic_) return;
    if (!physics_) {
        // Out of the world velocity_ is the one to change: an impulse of 6 on a mass of 2 adds 3,
        // and SetVelocity drops the frozen axes.
        SetVelocity(velocity_ + impulse / mass_);
        return;
    }
    btRigidBody& rb = *Entry().rb;
    rb.applyCentralImpulse(ToBt(impulse));  // scaled by the freeze factors inside
    // Bullet does not move a sleeping body, so the impulse would show no effect until something
    // woke it.
    rb.activate(true);
}

bool RigidBody::IsSleeping() const {
    return physics_ && Entry().rb->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::WakeUp() {
    if (physics_) Entry().rb->activate(true);
}

}  // namespace sw::platform
