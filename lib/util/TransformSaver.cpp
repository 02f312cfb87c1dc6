/*
 * Takes a whole pose on Save and writes back chosen parts on Load, so `types` and `local` can
 * change between the two calls and the last snapshot still serves.
 */
#include "lib/util/TransformSaver.h"

#include "lib/util/GameUtil.h"
#include "platform/core/Transform.h"

namespace sw::lib {

bool TransformSaver::Restores(Type part) const {
    // With Position | Scale (2 + 8 = 10), asking for Scale gives 10 & 8 = 8, true, and Rotation
    // gives 10 & 4 = 0, false.
    return (static_cast<std::int32_t>(types) & static_cast<std::int32_t>(part)) != 0;
}

void TransformSaver::Save() {
    transformData = GameUtil::Copy(GetTransform());
}

void TransformSaver::Load() {
    platform::Transform& transform = GetTransform();
    if (local) {
        if (Restores(Type::Position)) transform.SetLocalPosition(transformData.localPosition);
        if (Restores(Type::Rotation)) transform.SetLocalRotation(transformData.localRotation);
    } else {
        if (Restores(Type::Position)) transform.SetPosition(transformData.position);
        if (Restores(Type::Rotation)) transform.SetRotation(transformData.rotation);
    }
    if (Restores(Type::Scale)) transform.SetLocalScale(transformData.localScale);
}

}  // namespace sw::lib
