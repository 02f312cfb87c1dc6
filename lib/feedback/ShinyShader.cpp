/*
 * Builds the shine and the blink from the base's two edge tweens, giving both edges the same
 * duration.
 */
#include "lib/feedback/ShinyShader.h"

#include "platform/core/SceneObject.h"
#include "platform/tween_engine/TweenEase.h"
#include "tween/TweenExt.h"

namespace sw::lib {

using platform::TweenEase;

void ShinyShader::Shine() {
    GetSceneObject().SetActive(true);
    const float time = shinyDuration * _timeScale();
    // Halfway through, the trailing edge is near 0.29 and the leading one near 0.71, which is the
    // open band.
    EdgeStart(0, 1).SetDuration(time).SetEase(TweenEase::InSine);
    EdgeEnd(0, 1).SetDuration(time).SetEase(TweenEase::OutSine);
}

void ShinyShader::Blink() {
    GetSceneObject().SetActive(true);
    const float time = blinkDuration * _timeScale();
    const float delay = contrastDelay * _timeScale();
    // The edges take their start values before the delay, so the band spans 0 to 1 while it waits.
    EdgeStart(0, blinkMidPos).SetDelay(delay).SetDuration(time).SetEase(TweenEase::OutExpo);
    EdgeEnd(1, blinkMidPos).SetDelay(delay).SetDuration(time).SetEase(TweenEase::OutExpo);
}

void ShinyShader::ShinyAndBlink() {
    Shine();
    tween::TweenExt::After(*this, (contrastDelay + shinyDuration) * _timeScale(), [this] { Blink(); });
}

}  // namespace sw::lib
