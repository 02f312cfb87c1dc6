/*
 * Places a virtual camera behind its follow target and reports the transform as its state.
 * Enabling clears placed_ and joins the rig, which then calls UpdatePose before any brain reads
 * State.
 */
#include "platform/camera_rig/VirtualCamera.h"

#include <cmath>

#include "platform/camera_rig/CameraRig.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace sw::platform {

CameraState VirtualCamera::State() const {
    const Transform& t = GetTransform();
    return {t.Position(), t.Rotation(), lens};
}

void VirtualCamera::UpdatePose(float dt) {
    const Transform* target = follow.Get();
    if (!target) return;
    Transform& t = GetTransform();
    const Vec3 goal = target->Position() + followOffset - t.Forward() * cameraDistance;
    if (!placed_ || damping <= 0) {
        t.SetPosition(goal);
    } else if (dt > 0) {
        // Exponential approach: the same path whatever the frame rate.
        const float keep = std::exp(-dt / damping);
        // With a still goal and damping 0.5, one step of 0.1 s keeps 0.82 of the gap, as do two of
        // 0.05 s (0.905 * 0.905).
        t.SetPosition(goal + (t.Position() - goal) * keep);
    }
    placed_ = true;
}

void VirtualCamera::OnEnable() {
    placed_ = false;
    CameraRig::Of(GetWorld()).Add(*this);
}

void VirtualCamera::OnDisable() {
    if (CameraRig* rig = GetWorld().FindService<CameraRig>()) rig->Remove(*this);
}

}  // namespace sw::platform
