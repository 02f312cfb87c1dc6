/*
 * Locks and releases the rigid bodies of a ragdoll's parts as a group. Start gives each part a
 * reference back to this body, and a part that is hit uses it to call UnFreeze. Empty references
 * and parts without a rigid body are skipped.
 */
#include "lib/util/RagdollBody.h"

#include "lib/util/GameUtil.h"
#include "lib/util/RagdollComponent.h"
#include "platform/physics/RigidBody.h"

namespace sw::lib {

void RagdollBody::Start() {
    for (const auto& part : components) {
        if (RagdollComponent* component = part.Get()) component->body = *this;
    }
}

void RagdollBody::Freeze() {
    for (const auto& part : components) {
        RagdollComponent* component = part.Get();
        if (platform::RigidBody* body = component ? component->rigidbody() : nullptr) {
            // The returned constraints are dropped here, which is why UnFreeze clears them all.
            GameUtil::Freeze(*body);
        }
    }
}

void RagdollBody::UnFreeze() {
    for (const auto& part : components) {
        RagdollComponent* component = part.Get();
        if (platform::RigidBody* body = component ? component->rigidbody() : nullptr)
            GameUtil::UnFreeze(*body);
    }
}

// Out of line: the field's reference type needs the other class complete.
void RagdollBody::Reflect(platform::TypeBuilder<RagdollBody>& t) {
    t.Field("components", &RagdollBody::components);
}

}  // namespace sw::lib
