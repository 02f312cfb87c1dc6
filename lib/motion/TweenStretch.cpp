/*
 * Plays stretch pulses measured against one recorded scale, orgScale, which Start, Play or Cancel
 * records, whichever runs first. Play ends the old pulse, restores that scale, may jump to a, then
 * starts the tween toward b and stores it in mainTween, where Skip and Cancel find it.
 */
#include "lib/motion/TweenStretch.h"

#include "platform/core/Transform.h"
#include "tween/TweenExt.h"

namespace sw::lib {

using platform::TweenEase;

namespace {

// Axis3 counts from X = 0 while StretchAxis keeps 0 for NONE, so Y goes from 1 to 2.
StretchAxis AsStretchAxis(TweenStretch::Axis3 axis) {
    return static_cast<StretchAxis>(static_cast<std::int32_t>(axis) + 1);
}

// NONE, X, Y, Z share their numbers with StretchAxis.
StretchAxis AsStretchAxis(TweenStretch::AxisLock lock) {
    return static_cast<StretchAxis>(static_cast<std::int32_t>(lock));
}

bool IsElastic(TweenEase ease) {
    return ease == TweenEase::InElastic || ease == TweenEase::OutElastic || ease == TweenEase::InOutElastic;
}

}  // namespace

StretchAxis TweenStretch::DeriveTweenAxis() const {
    return StretchTween::AxisFor(AsStretchAxis(stretchAxis), AsStretchAxis(lockAxis));
}

void TweenStretch::OnValidate() {
    if (AsStretchAxis(lockAxis) == AsStretchAxis(stretchAxis)) {
        // From stretch X and lock Y, changing the stretch to Y clears the lock; changing the lock
        // to X instead moves the stretch to Y.
        if (stretchAxis != validatedStretchAxis_) {
            lockAxis = AxisLock::NONE;
        } else {
            stretchAxis = stretchAxis == Axis3::X ? Axis3::Y : Axis3::X;
        }
    }
    validatedStretchAxis_ = stretchAxis;
    tweenAxis = DeriveTweenAxis();
}

void TweenStretch::Awake() {
    validatedStretchAxis_ = stretchAxis;
    tweenAxis = DeriveTweenAxis();
}

void TweenStretch::Start() {
    RecordScale();
}

void TweenStretch::RecordScale() {
    if (!scaleRecorded_.Try()) orgScale = GetTransform().LocalScale();
}

void TweenStretch::Play() {
    RecordScale();
    tweenAxis = DeriveTweenAxis();  // code may have changed the settings since the load
    mainTween.SkipToEnd();
    platform::Transform& t = GetTransform();
    // A skipped pulse may end away from orgScale, as To_B with b = 2 does, so the scale is
    // restored before the next one starts.
    t.SetLocalScale(orgScale);
    stretchTween.BindTo(GetSceneObject());

    const bool jumpsFirst = type == Type::A_To_B || type == Type::A_By_B;
    if (jumpsFirst) {
        t.SetLocalScale(ScaleUtil::Is2D(tweenAxis) ? ScaleUtil::StretchTo2D(orgScale, a, tweenAxis)
                                                   : ScaleUtil::StretchTo3D(orgScale, a, tweenAxis));
    }
    if (lockAxis != AxisLock::NONE) stretchTween.Lock(AsStretchAxis(lockAxis));

    const bool toTarget = type == Type::A_To_B || type == Type::To_B;
    platform::TweenDescriptor* pulse =
        toTarget ? stretchTween.TweenTo(b, tweenAxis) : stretchTween.TweenBy(b, tweenAxis);
    if (!pulse) return;
    tween::TweenExt::setTweenId(*pulse, mainTween).SetEase(easeType).SetDuration(time);
    if (IsElastic(easeType)) pulse->SetOvershoot(overshoot);
}

void TweenStretch::Skip() {
    mainTween.SkipToEnd();
}

void TweenStretch::Cancel() {
    mainTween.Cancel();
    // Covers a Cancel that comes before any recording, which would otherwise apply the default
    // scale of 1, 1, 1.
    RecordScale();
    GetTransform().SetLocalScale(orgScale);
}

}  // namespace sw::lib
