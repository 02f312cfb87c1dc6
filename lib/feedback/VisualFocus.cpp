/*
 * Animates the alpha, radius and thickness of a disc with three parallel tweens, each over its own
 * range. Play starts them and keeps their handles, Hide ends them through those handles, and
 * ShowPreview sets the same properties directly without a tween.
 */
#include "lib/feedback/VisualFocus.h"

#include "lib/util/GameUtil.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "tween/TweenExt.h"
#include "tween/TweenExtShape.h"

namespace sw::lib {

using tween::TweenExt;
using tween::TweenExtShape;

void VisualFocus::Play() {
    platform::Disc* disc = GetSceneObject().GetComponent<platform::Disc>();
    if (!disc) return;
    TweenExt::setTweenId(TweenExtShape::TweenAlpha(*disc, alphaRange).SetEase(easeType).SetDuration(time),
                         colorTween);
    TweenExt::setTweenId(TweenExtShape::TweenRadius(*disc, radiusRange).SetEase(easeType).SetDuration(time),
                         radiusTween);
    TweenExt::setTweenId(TweenExtShape::TweenThick(*disc, thickRange).SetEase(easeType).SetDuration(time),
                         thickTween);
    // This timer's handle is not kept, so Hide does not stop it.
    if (destroyOnComplete) TweenExt::After(*this, time, [this] { GetWorld().Destroy(&GetSceneObject()); });
}

void VisualFocus::Hide() {
    colorTween.SkipToEnd();
    radiusTween.SkipToEnd();
    thickTween.SkipToEnd();
}

void VisualFocus::ShowPreview() {
    platform::Disc* disc = GetSceneObject().GetComponent<platform::Disc>();
    if (!disc) return;
    // The fraction is used without easeType: at 0.5 the default ranges give radius 2.5, thickness
    // 0.5 and alpha 0.5.
    disc->radius = GameUtil::Lerp(radiusRange, preview);
    disc->thickness = GameUtil::ClampLerp(thickRange, preview);
    disc->color.a = GameUtil::ClampLerp(alphaRange, preview);
}

}  // namespace sw::lib
