/*
 * Flashes a renderer by blending its own material between the two ends, orgMat at 0 and flashMat
 * at 1. Start must have taken orgMat before Flash does anything.
 */
#include "lib/feedback/LerpMaterial.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Renderer.h"
#include "platform/tween_engine/TweenEase.h"
#include "tween/TweenExt.h"

namespace sw::lib {

void LerpMaterial::Start() {
    // The shared material is kept because Flash writes only to the renderer's own copy, so this
    // end of the blend stays unchanged by it.
    if (const platform::Renderer* renderer = GetSceneObject().GetComponent<platform::Renderer>())
        orgMat = renderer->SharedMaterial();
}

void LerpMaterial::Flash() {
    platform::Renderer* renderer = GetSceneObject().GetComponent<platform::Renderer>();
    // Before the first frame nothing has been taken to flash back to.
    if (!renderer || !flashMat || !orgMat) return;
    // The tween holds a reference that is looked up at each update, so a renderer destroyed in
    // mid-flash is skipped.
    platform::Ref<platform::Renderer> target(*renderer);
    tween::TweenExt::setTweenId(tween::TweenExt::Tween(*this, 0.0f, 1.0f)
                                    .SetDuration(time)
                                    .SetEase(platform::TweenEase::InOutExpo)
                                    .SetLoopPingPong(loop)
                                    .SetOnUpdate([this, target](float t) {
                                        if (platform::Renderer* r = target.Get())
                                            r->GetOwnMaterial().SetLerp(*orgMat, *flashMat, t);
                                    }),
                                flashTween);
}

}  // namespace sw::lib
