#pragma once
// A body the physics step moves: under gravity and contacts when dynamic, only by MovePosition /
// MoveRotation (and transform writes) when kinematic. Its shape is the non-trigger colliders on its
// object and below it (up to the next body); a body without colliders falls but touches nothing.
//
// Sync with the transform goes both ways: writing the transform teleports the body at the next
// physics step, and after each step a moving body writes its pose back to the transform.
//
// Units: mass in kilograms, velocities in units (radians) per second, `drag` and `angularDrag` per
// second: each step takes drag x dt of the velocity away, so a fall settles at g / drag (and a drag
// of 1 / dt or more stops the body dead).

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/RigidbodyConstraints.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::platform {

class PhysicsWorld;
struct BodyEntry;

class RigidBody final : public Component {
  public:
    RigidBody() = default;

    [[nodiscard]] float Mass() const { return mass_; }
    void SetMass(float mass);  // at least 1e-4; non-positive values are refused with an error
    [[nodiscard]] float Drag() const { return drag_; }
    void SetDrag(float drag);
    [[nodiscard]] float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    [[nodiscard]] bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    [[nodiscard]] bool IsKinematic() const { return isKinematic_; }
    void SetKinematic(bool isKinematic);
    [[nodiscard]] RigidbodyConstraints Constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);

    [[nodiscard]] Vec3 Velocity() const;
    void SetVelocity(const Vec3& velocity);  // frozen axes stay at zero
    [[nodiscard]] Vec3 AngularVelocity() const;
    void SetAngularVelocity(const Vec3& velocity);

    // The body's pose: the target of a pending move when there is one, so that several moves
    // issued between two physics steps add up instead of overwriting each other.
    [[nodiscard]] Vec3 Position() const;
    [[nodiscard]] Quat Rotation() const;

    // Requests that the next physics step take the body to this pose. A kinematic body sweeps there
    // (pushing dynamic bodies on its way, with the velocity of the move); a dynamic body is placed
    // there and its contacts push it back out. The last request before a step wins.
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);

    // An impulse: an instant change of momentum (velocity changes by impulse / mass). Does nothing
    // to a kinematic body.
    void AddForce(const Vec3& impulse);

    // Bodies at rest fall asleep until something touches, moves or pushes them.
    [[nodiscard]] bool IsSleeping() const;
    void WakeUp();

    static void Reflect(TypeBuilder<RigidBody>& t);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    // The service's record of this body; only while registered.
    [[nodiscard]] BodyEntry& Entry() const;

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    // Kept here while the body is out of the world, so that a body re-enabled keeps moving.
    Vec3 velocity_{0, 0, 0};
    Vec3 angularVelocity_{0, 0, 0};
    PhysicsWorld* physics_ = nullptr;  // set while registered
    int slot_ = -1;
};

}  // namespace sw::platform
