#pragma once
// What a camera shows: where it is, where it looks, and its lens. Virtual cameras each work one
// out; the brain blends between them and hands the result to the real camera.

#include "platform/core/Math.h"
#include "platform/scene/FieldCodec.h"

namespace sw::platform {

struct Lens {
    float fieldOfView = 60;  // vertical, degrees (perspective)
    bool orthographic = false;
    float orthographicSize = 5;  // half the visible height, world units (orthographic)
    float nearClip = 0.3f;
    float farClip = 1000;

    static void Describe(StructBuilder<Lens>& b) {
        b.Field("fieldOfView", &Lens::fieldOfView)
            .Field("orthographic", &Lens::orthographic)
            .Field("orthographicSize", &Lens::orthographicSize)
            .Field("nearClip", &Lens::nearClip)
            .Field("farClip", &Lens::farClip);
    }
};

struct CameraState {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Lens lens;
};

// The state at `t` (0..1) of the way from a to b. The projection kind is b's throughout: a blend
// between the two kinds has no meaning, and b is where the view is going.
[[nodiscard]] CameraState BlendStates(const CameraState& a, const CameraState& b, float t);

}  // namespace sw::platform
