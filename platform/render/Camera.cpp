/*
 * Keeps a list of enabled cameras and converts points between screen, viewport and world. Screen
 * conversions go through the viewport, and the viewport ones rest on HalfExtent and the transform,
 * so a change to the lens or the screen size shows in the next call. The z of a point passes
 * through the screen and viewport steps unchanged, as a depth and not a pixel value.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace sw::platform {

std::vector<Camera*>& Camera::Enabled() {
    // One list serves every world, which is why Main compares worlds.
    static std::vector<Camera*> cameras;  // main thread only, like the rest of the engine
    return cameras;
}

void Camera::OnEnable() {
    Enabled().push_back(this);
}

void Camera::OnDisable() {
    std::erase(Enabled(), this);
}

Camera* Camera::Main() {
    const World* world = World::TryCurrent();
    for (Camera* camera : Enabled()) {
        // With no current world the pointer is null and no camera matches.
        if (&camera->GetWorld() == world && camera->GetSceneObject().CompareTag(MAIN_CAMERA_TAG))
            return camera;
    }
    return nullptr;
}

float Camera::Aspect() const {
    const int width = Screen::Width();
    const int height = Screen::Height();
    // Falls back to a square view while the screen has no size, which avoids a division by zero.
    return height > 0 && width > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
}

Lens Camera::GetLens() const {
    return Lens{fieldOfView, orthographic, orthographicSize, nearClipPlane, farClipPlane};
}

void Camera::SetLens(const Lens& lens) {
    fieldOfView = lens.fieldOfView;
    orthographic = lens.orthographic;
    orthographicSize = lens.orthographicSize;
    nearClipPlane = lens.nearClip;
    farClipPlane = lens.farClip;
}

Vec2 Camera::HalfExtent() const {
    // At 60 degrees the half height is tan(30), about 0.577. The clamp keeps it above zero, since
    // WorldToViewportPoint divides by it, and short of 180 degrees, where the tangent has no
    // finite value.
    const float halfHeight = orthographic
                                 ? orthographicSize
                                 : std::tan(glm::radians(std::clamp(fieldOfView, 1e-3f, 179.0f)) * 0.5f);
    return {halfHeight * Aspect(), halfHeight};
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& screenPoint) const {
    // At least one pixel, so an empty screen does not divide by zero.
    const float width = static_cast<float>(std::max(Screen::Width(), 1));
    const float height = static_cast<float>(std::max(Screen::Height(), 1));
    return {screenPoint.x / width, screenPoint.y / height, screenPoint.z};
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& viewportPoint) const {
    return {viewportPoint.x * static_cast<float>(Screen::Width()),
            viewportPoint.y * static_cast<float>(Screen::Height()), viewportPoint.z};
}

Ray Camera::ViewportPointToRay(const Vec2& viewportPoint) const {
    const Transform& transform = GetTransform();
    const Vec2 half = HalfExtent();
    // Maps 0..1 to -1..1, with the centre 0.5 at 0.
    const Vec2 ndc = viewportPoint * 2.0f - Vec2(1);
    const Quat rotation = transform.Rotation();
    if (orthographic) {
        // Orthographic rays are parallel: the viewport point moves the origin across the near
        // plane, not the direction.
        const Vec3 local{ndc.x * half.x, ndc.y * half.y, nearClipPlane};
        return {transform.Position() + rotation * local, rotation * VEC3_FORWARD};
    }
    const Vec3 direction = glm::normalize(rotation * Vec3(ndc.x * half.x, ndc.y * half.y, 1));
    // From the near plane, as a picking ray should not start behind what the camera can show.
    const float alongForward = glm::dot(direction, rotation * VEC3_FORWARD);
    // Divides by the cosine to the forward axis: with the near plane at 0.3 and a cosine of 0.5
    // the ray starts 0.6 along, which is 0.3 deep.
    return {transform.Position() + direction * (nearClipPlane / alongForward), direction};
}

Ray Camera::ScreenPointToRay(const Vec2& screenPoint) const {
    const Vec3 viewport = ScreenToViewportPoint(Vec3(screenPoint, 0));
    return ViewportPointToRay(Vec2(viewport.x, viewport.y));
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    const Transform& transform = GetTransform();
    // The inverse rotation turns the world offset into the camera's own axes, so local.z is the
    // depth.
    const Vec3 local = glm::inverse(transform.Rotation()) * (world - transform.Position());
    const Vec2 half = HalfExtent();
    Vec2 ndc{local.x / half.x, local.y / half.y};
    // Only perspective shrinks with depth; a depth of exactly zero is replaced to avoid dividing
    // by it. Behind the camera z is negative and x and y come out mirrored, so check the sign of z
    // before using them.
    if (!orthographic) ndc /= local.z != 0 ? local.z : 1e-6f;
    return {(ndc.x + 1) * 0.5f, (ndc.y + 1) * 0.5f, local.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewportPoint) const {
    const Transform& transform = GetTransform();
    const Vec2 half = HalfExtent();
    const Vec2 ndc = Vec2(viewportPoint.x, viewportPoint.y) * 2.0f - Vec2(1);
    const float depth = viewportPoint.z;
    // Undoes WorldToViewportPoint: with a half width of 1, viewport x 0.75 at depth 2 gives 0.5 *
    // 1 * 2 = 1. In perspective a depth of 0 gives the camera's position for any x and y.
    const Vec3 local = orthographic ? Vec3(ndc.x * half.x, ndc.y * half.y, depth)
                                    : Vec3(ndc.x * half.x * depth, ndc.y * half.y * depth, depth);
    return transform.Position() + transform.Rotation() * local;
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screenPoint) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screenPoint));
}

void Camera::Reflect(TypeBuilder<Camera>& t) {
    // ObjectPool resets a reused copy through registered fields, so a field left out here would
    // keep its old value.
    t.Field("fieldOfView", &Camera::fieldOfView)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane);
}

}  // namespace sw::platform
