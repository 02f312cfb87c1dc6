#pragma once
// A shine that moves its band by the texture offset instead of its edges: from `offsetStart` to
// `offsetEnd` over `duration`. With `autoShine` it shines every `shineDelay` seconds for ever.

#include "lib/feedback/ShinyShaderBase.h"

namespace sw::lib {

class ShinyShell : public ShinyShaderBase {
  public:
    float offsetStart = -0.17f;
    float offsetEnd = 0.18f;
    float duration = 0.4f;
    bool autoShine = false;
    float shineDelay = 4;
    tween::TweenID shineTween;

    void Shine();

    static void Reflect(platform::TypeBuilder<ShinyShell>& t) {
        t.Base<ShinyShaderBase>()
            .Field("offsetStart", &ShinyShell::offsetStart)
            .Field("offsetEnd", &ShinyShell::offsetEnd)
            .Field("duration", &ShinyShell::duration)
            .Field("autoShine", &ShinyShell::autoShine)
            .Field("shineDelay", &ShinyShell::shineDelay);
    }

  protected:
    void Start() override;
};

}  // namespace sw::lib
