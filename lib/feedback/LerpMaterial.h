#pragma once
// Flashes the renderer on its object into `flashMat` and back `loop` times, `time` seconds each
// way, blending every material property; it ends on the material the renderer had before its
// first frame. The blend is written to the renderer's own copy, so sharers are left alone.

#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialField.h"
#include "platform/scene/TypeRegistry.h"
#include "tween/TweenID.h"

namespace sw::lib {

class LerpMaterial : public platform::Behaviour {
  public:
    std::shared_ptr<platform::Material> flashMat;
    float time = 0.1f;
    int loop = 4;
    std::shared_ptr<platform::Material> orgMat;
    tween::TweenID flashTween;

    void Flash();

    static void Reflect(platform::TypeBuilder<LerpMaterial>& t) {
        t.Field("flashMat", &LerpMaterial::flashMat)
            .Field("time", &LerpMaterial::time)
            .Field("loop", &LerpMaterial::loop);
    }

  protected:
    void Start() override;
};

}  // namespace sw::lib
