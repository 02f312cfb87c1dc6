/*
 * Spawns a playing copy of an effect; the removal flag goes on the copy, so the source keeps its
 * own setting.
 */
#include "lib/feedback/SceneEffectBehavior.h"

#include "platform/core/Transform.h"
#include "platform/scene/Instantiate.h"

namespace sw::lib {

SceneEffectBehavior& SceneEffectBehavior::PlayClone(const platform::Vec3& playPos) {
    SceneEffectBehavior& copy = platform::Instantiate(*this, playPos, GetTransform().Rotation());
    copy.Play();
    copy.destroyOnComplete = true;
    return copy;
}

}  // namespace sw::lib
