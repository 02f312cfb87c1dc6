#pragma once
// Three ready-made camera shakes, light, medium and heavy: each fires one impulse from its source
// of the camera rig, whose strength and shape the scene sets. With no ScreenShake registered the
// calls do nothing, so game code can shake without knowing whether the level has a camera rig.

#include "platform/camera_rig/CameraImpulse.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::lib {

class ScreenShake : public platform::Behaviour {
  public:
    static inline platform::Ref<ScreenShake> instance;

    platform::Ref<platform::CameraImpulseSource> sourceLight;
    platform::Ref<platform::CameraImpulseSource> sourceMedium;
    platform::Ref<platform::CameraImpulseSource> sourceHeavy;

    static void LightShake();
    static void MediumShake();
    static void HeavyShake();

    static void Reflect(platform::TypeBuilder<ScreenShake>& t) {
        t.Field("sourceLight", &ScreenShake::sourceLight)
            .Field("sourceMedium", &ScreenShake::sourceMedium)
            .Field("sourceHeavy", &ScreenShake::sourceHeavy);
    }

  protected:
    // The newest one wins: a live older one is destroyed.
    void Awake() override;

  private:
    static void Fire(platform::Ref<platform::CameraImpulseSource> ScreenShake::*source);
};

}  // namespace sw::lib
