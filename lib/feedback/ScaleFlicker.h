/*
 * Switches a transform between a stored scale and a multiple of it. StoreState has to run before
 * UpdateState, which works from that stored scale.
 */
#pragma once
// A flicker of a transform's size: `targetScale` times its own scale when on.

#include "lib/feedback/Flicker.h"
#include "platform/core/Transform.h"

namespace sw::lib {

class ScaleFlicker : public Flicker {
  public:
    platform::Ref<platform::Transform> mainRenderer;
    float targetScale = 1.2f;
    platform::Vec3 orgScale{1, 1, 1};

    void StoreState() override {
        if (platform::Transform* t = mainRenderer.Get()) orgScale = t->LocalScale();
    }
    // Works from the stored scale, not the current one, so repeated flickers do not add up: 2
    // becomes 2.4 when on and 2 again when off.
    void UpdateState() override {
        if (platform::Transform* t = mainRenderer.Get())
            t->SetLocalScale(stateOn ? orgScale * targetScale : orgScale);
    }

    static void Reflect(platform::TypeBuilder<ScaleFlicker>& t) {
        t.Base<Flicker>()
            .Field("mainRenderer", &ScaleFlicker::mainRenderer)
            .Field("targetScale", &ScaleFlicker::targetScale)
            .Field("orgScale", &ScaleFlicker::orgScale);
    }
};

}  // namespace sw::lib
