#pragma once
// One part of a RagdollBody, on the same object as the part's rigid body. A hit frees the whole
// ragdoll and pushes only this part.

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::platform {
class RigidBody;
}

namespace sw::lib {

class RagdollBody;

class RagdollComponent : public platform::Behaviour {
  public:
    // Set by the body before the first frame.
    platform::Ref<RagdollBody> body;

    // The rigid body on this object (null when the scene gave it none).
    [[nodiscard]] platform::RigidBody* rigidbody() const;

    // Frees every part of the body, then pushes this part by `force`.
    void OnHit(const platform::Vec3& force);
    // Frees every part of the body.
    void OnHit();
    // An impulse: an instant change of momentum.
    void AddForce(const platform::Vec3& force);

    static void Reflect(platform::TypeBuilder<RagdollComponent>& t);
};

}  // namespace sw::lib
