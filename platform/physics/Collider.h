#pragma once
// Base of the collision shapes a scene object can carry. A collider on an object with a RigidBody,
// or below one in the hierarchy (up to the next body), moves with that body; a collider with no body
// above it is static. A trigger collider takes part in no contact: it reports the colliders that
// overlap it through OnTriggerEnter/Stay/Exit (see PhysicsWorld for the rules).
//
// Colliders join the physics service when enabled and active, and leave it when disabled,
// deactivated or destroyed. Change a live collider through its setters: they reshape it at once.

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::platform {

class PhysicsWorld;
class RigidBody;

enum class ColliderShape : std::uint8_t { Box, Sphere, Capsule, Plane };

// A collider's shape in its object's local space, before the object's scale.
struct ColliderGeometry {
    ColliderShape shape = ColliderShape::Box;
    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1};   // box: full extents
    float radius = 0.5f;  // sphere, capsule
    float height = 2;     // capsule: end to end, caps included
    int axis = 1;         // capsule: 0 = X, 1 = Y, 2 = Z
};

class Collider : public Behaviour {
  public:
    [[nodiscard]] bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool isTrigger);
    [[nodiscard]] const Vec3& Center() const { return center_; }
    void SetCenter(const Vec3& center);

    // The body this collider moves with, or null for a static collider (or one not in the world).
    [[nodiscard]] RigidBody* AttachedRigidBody() const;

    [[nodiscard]] virtual ColliderGeometry Geometry() const = 0;

    static void Reflect(TypeBuilder<Collider>& t);

  protected:
    Collider() = default;
    void OnEnable() override;
    void OnDisable() override;
    // Subclasses call this when a field of their shape changed.
    void ShapeChanged();

  private:
    friend class PhysicsWorld;
    Vec3 center_{0, 0, 0};
    bool isTrigger_ = false;
    PhysicsWorld* physics_ = nullptr;  // set while registered
    int slot_ = -1;
};

}  // namespace sw::platform
