/*
 * Picks the rig's best virtual camera, blends toward its state and writes the result to the
 * brain's own transform. UpdateView keeps the unshaken pose in view_, from which the next blend
 * starts, and adds the impulse offset only when writing out. OnEnable and OnDisable join and leave
 * the rig whose step drives the brain.
 */
#include "platform/camera_rig/CameraBrain.h"

#include <algorithm>

#include "platform/camera_rig/CameraRig.h"
#include "platform/camera_rig/VirtualCamera.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace sw::platform {

VirtualCamera* CameraBrain::LiveCamera() const {
    return live_.Get();
}

float CameraBrain::BlendWeight() const {
    // UpdateView asks for a weight only while blendElapsed_ is below blendTime. At 0.1 s of a 0.5
    // s blend t is 0.2, which EaseInOut turns into 0.04 * 2.6 = 0.104.
    const float t = std::clamp(blendElapsed_ / blendTime, 0.0f, 1.0f);
    return blendStyle == CameraBlendStyle::EaseInOut ? t * t * (3.0f - 2.0f * t) : t;
}

void CameraBrain::UpdateView() {
    CameraRig& rig = CameraRig::Of(GetWorld());
    const FrameTime& time = GetWorld().GetTime();
    const float dt = ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime;

    VirtualCamera* best = rig.HighestPriority();
    if (best && best != live_.Get()) {
        const bool cut = !hasView_ || blendStyle == CameraBlendStyle::Cut || blendTime <= 0;
        blending_ = !cut;
        blendFrom_ = view_;
        blendElapsed_ = 0;
        live_ = best;
    } else if (!best) {
        live_.Reset();
        blending_ = false;
    }

    if (best) {
        const CameraState target = best->State();
        if (blending_) {
            blendElapsed_ += dt;
            blending_ = blendElapsed_ < blendTime;
        }
        view_ = blending_ ? BlendStates(blendFrom_, target, BlendWeight()) : target;
        hasView_ = true;
    }
    if (!hasView_) return;
    GetTransform().SetPositionAndRotation(view_.position + rig.ImpulseOffset(), view_.rotation);
}

void CameraBrain::OnEnable() {
    // A brain enabled again keeps its last view instead of reading back a transform that may
    // include shake.
    if (!hasView_) {
        view_.position = GetTransform().Position();
        view_.rotation = GetTransform().Rotation();
    }
    CameraRig::Of(GetWorld()).Add(*this);
}

void CameraBrain::OnDisable() {
    if (CameraRig* rig = GetWorld().FindService<CameraRig>()) rig->Remove(*this);
}

}  // namespace sw::platform
