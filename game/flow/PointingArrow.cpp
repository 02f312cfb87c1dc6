#include "game/flow/PointingArrow.h"

#include "game/flow/FocusRing.h"
#include "lib/util/GameUtil.h"
#include "platform/core/SceneObject.h"
#include "tween/TweenExt.h"

namespace sw::game {

using platform::TweenEase;
using tween::TweenExt;

void PointingArrow::Start() {
    FocusRing::Create(*this);
    SpinAnimation();
}

void PointingArrow::SpinAnimation() {
    platform::Transform* model = visual.Get();
    if (!model) {
        noVisual_.Error("PointingArrow '{}': no visual to spin", GetSceneObject().GetName());
        return;
    }
    // A whole turn a play, repeated linearly, so the model turns at one steady speed without a seam.
    TweenExt::setTweenId(lib::GameUtil::SpinY(*model, 1).SetEase(TweenEase::Linear).SetRepeat(-1),
                         localAnimTween)
        .SetDuration(SPIN_SECONDS);
}

void PointingArrow::Pointing(platform::Transform& newTarget) {
    if (target.Get() == &newTarget) return;
    SetTarget(&newTarget);
    GetSceneObject().SetActive(true);
    TweenExt::setTweenId(
        TweenExt::TweenPos(GetTransform(), newTarget.Position(), MOVE_SECONDS).SetEase(TweenEase::InOutSine),
        pointingTween);
}

void PointingArrow::PlaceAt(platform::Transform& newTarget) {
    pointingTween.Cancel();
    SetTarget(&newTarget);
    GetSceneObject().SetActive(true);
    GetTransform().SetPosition(newTarget.Position());
}

void PointingArrow::Disable() {
    // A glide still running would go on moving the hidden arrow toward a spot it no longer has.
    pointingTween.Cancel();
    GetSceneObject().SetActive(false);
    SetTarget(nullptr);
}

void PointingArrow::SetTarget(platform::Transform* newTarget) {
    target = platform::Ref<platform::Transform>(newTarget);
    if (lib::EdgeArrow* edge = edgeArrow.Get()) edge->target = target;
}

}  // namespace sw::game
