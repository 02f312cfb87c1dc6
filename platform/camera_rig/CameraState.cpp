/*
 * Mixes two camera states into one for the brain's blends, clamping t first so the result never
 * overshoots either end.
 */
#include "platform/camera_rig/CameraState.h"

#include <algorithm>

namespace sw::platform {

CameraState BlendStates(const CameraState& a, const CameraState& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // A field of view going from 60 to 40 gives 55 at t = 0.25.
    const auto mix = [t](float x, float y) { return x + (y - x) * t; };
    CameraState out;
    out.position = glm::mix(a.position, b.position, t);
    // Interpolation can drift slightly from unit length, so the rotation is normalised again.
    out.rotation = glm::normalize(glm::slerp(a.rotation, b.rotation, t));
    out.lens.fieldOfView = mix(a.lens.fieldOfView, b.lens.fieldOfView);
    out.lens.orthographic = b.lens.orthographic;
    out.lens.orthographicSize = mix(a.lens.orthographicSize, b.lens.orthographicSize);
    out.lens.nearClip = mix(a.lens.nearClip, b.lens.nearClip);
    out.lens.farClip = mix(a.lens.farClip, b.lens.farClip);
    return out;
}

}  // namespace sw::platform
