#pragma once
// A camera as the game's logic sees it: where it is, what it frames, and conversions between the
// screen, the viewport and the world. Drawing belongs to the renderer, which reads these fields.
//
// Conventions: the camera looks along its +Z with +Y up. Screen points are in pixels from the
// bottom-left corner; viewport points run from (0, 0) bottom-left to (1, 1) top-right. The z of a
// screen or viewport point is the distance in front of the camera along its forward axis. The
// aspect ratio is the screen's width over its height.

#include <vector>

#include "platform/camera_rig/CameraState.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/physics/Ray.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::platform {

class Camera final : public Behaviour {
  public:
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

    float fieldOfView = 60;  // vertical, in degrees (perspective)
    bool orthographic = false;
    float orthographicSize = 5;  // half the view's height in world units (orthographic)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;

    // The first enabled camera on an active object tagged "MainCamera" in the current world, in the
    // order they were enabled; null when there is none.
    [[nodiscard]] static Camera* Main();

    [[nodiscard]] float Aspect() const;

    // The lens in the camera rig's terms: the brain's blended view is applied with SetLens.
    [[nodiscard]] Lens GetLens() const;
    void SetLens(const Lens& lens);

    [[nodiscard]] Ray ScreenPointToRay(const Vec2& screenPoint) const;
    [[nodiscard]] Ray ViewportPointToRay(const Vec2& viewportPoint) const;
    [[nodiscard]] Vec3 WorldToScreenPoint(const Vec3& world) const;
    [[nodiscard]] Vec3 WorldToViewportPoint(const Vec3& world) const;
    [[nodiscard]] Vec3 ScreenToWorldPoint(const Vec3& screenPoint) const;
    [[nodiscard]] Vec3 ViewportToWorldPoint(const Vec3& viewportPoint) const;
    [[nodiscard]] Vec3 ScreenToViewportPoint(const Vec3& screenPoint) const;
    [[nodiscard]] Vec3 ViewportToScreenPoint(const Vec3& viewportPoint) const;

    static void Reflect(TypeBuilder<Camera>& t);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    // Half the view's width and height at one unit in front (perspective) or in world units.
    [[nodiscard]] Vec2 HalfExtent() const;
    [[nodiscard]] static std::vector<Camera*>& Enabled();
};

}  // namespace sw::platform
