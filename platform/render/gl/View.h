#pragma once
// What a camera sees, as matrices. The main camera takes its lens from the camera brain on its
// object while the brain has a live virtual camera (the brain writes the pose to the transform),
// otherwise from its own fields. The aspect is the render target's, so a camera drawn into a
// texture of another shape is not stretched.

#include "platform/core/Math.h"

namespace sw::platform {
class Camera;
class World;
}  // namespace sw::platform

namespace sw::platform::gl {

struct View {
    Mat4 view{1};
    Mat4 projection{1};
    Mat4 viewProjection{1};
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    bool orthographic = false;

    [[nodiscard]] Vec3 Forward() const { return rotation * VEC3_FORWARD; }
    [[nodiscard]] Vec3 Right() const { return rotation * VEC3_RIGHT; }
    [[nodiscard]] Vec3 Up() const { return rotation * VEC3_UP; }
};

[[nodiscard]] View MakeView(const Camera& camera, float aspect);

// The camera a frame of the world is drawn from: the first enabled camera on an active object
// tagged "MainCamera", else the first enabled camera, else null.
[[nodiscard]] const Camera* FindMainCamera(const World& world);

}  // namespace sw::platform::gl
