/*
 * Passes a hit on one ragdoll part to the whole body, then applies the force to this part alone.
 * The link to the body is filled in by RagdollBody::Start.
 */
#include "lib/util/RagdollComponent.h"

#include "lib/util/RagdollBody.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/RigidBody.h"

namespace sw::lib {

platform::RigidBody* RagdollComponent::rigidbody() const {
    return GetSceneObject().GetComponent<platform::RigidBody>();
}

void RagdollComponent::OnHit(const platform::Vec3& force) {
    // Must come before the push, because a frozen body wouldn't move.
    OnHit();
    AddForce(force);
}

void RagdollComponent::OnHit() {
    // A part with no body set frees nothing.
    if (RagdollBody* whole = body.Get()) whole->UnFreeze();
}

void RagdollComponent::AddForce(const platform::Vec3& force) {
    if (platform::RigidBody* own = rigidbody()) own->AddForce(force);
}

// Out of line: the field's reference type needs the other class complete.
void RagdollComponent::Reflect(platform::TypeBuilder<RagdollComponent>& t) {
    t.Field("body", &RagdollComponent::body);
}

}  // namespace sw::lib
