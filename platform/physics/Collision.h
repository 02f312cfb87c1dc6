#pragma once
// What a contact between two solid colliders reports to one of them: the other side. Contacts are
// not reported yet (only triggers are); the record exists so that code which tests the other side
// is written once against it.

#include "platform/core/Object.h"

namespace sw::platform {

class Collider;
class SceneObject;

struct Collision {
    // The other side's collider, and the scene object the contact names: the object of the body
    // the collider moves with, or the collider's own object when it is static.
    Ref<Collider> collider;
    Ref<SceneObject> object;
};

}  // namespace sw::platform
