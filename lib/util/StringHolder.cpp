/*
 * Gathers loose transforms under one scene object, which is made on the first call that finds no
 * living holder.
 */
#include "lib/util/StringHolder.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace sw::lib {

void StringHolder::CheckInstance() {
    if (instance.IsAlive()) return;
    platform::SceneObject& holder = platform::World::Current().CreateObject("StringHolder");
    instance = holder.AddComponent<StringHolder>();
}

void StringHolder::AddString(platform::Transform& _tf) {
    CheckInstance();
    _tf.SetParent(&instance->GetTransform());
    // Comes after SetParent, so the piece ends at the origin wherever parenting left it.
    _tf.SetPosition({0, 0, 0});
}

}  // namespace sw::lib
