#pragma once
// A one-shot scene effect: it plays when it first appears, and can be copied to play somewhere
// else. A copy made by PlayClone plays at once and again on its first frame (which restarts its
// tweens through the same handles), and removes itself when done.

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::lib {

class SceneEffectBehavior : public platform::Behaviour {
  public:
    bool destroyOnComplete = false;
    float preview = 0.5f;  // where on its course (0..1) ShowPreview poses the effect

    virtual void Play() {}
    virtual void Hide() {}
    // Poses the effect at `preview` without tweens (authoring and screenshots).
    virtual void ShowPreview() {}

    // The copy, playing at `playPos` with this effect's world rotation.
    SceneEffectBehavior& PlayClone(const platform::Vec3& playPos);

    static void Reflect(platform::TypeBuilder<SceneEffectBehavior>& t) {
        t.Field("destroyOnComplete", &SceneEffectBehavior::destroyOnComplete)
            .Field("preview", &SceneEffectBehavior::preview);
    }

  protected:
    void Start() override { Play(); }
};

}  // namespace sw::lib
