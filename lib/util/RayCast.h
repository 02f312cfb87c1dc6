#pragma once
// Ray casts from a point, along a ray, from the touch point or reflected off the last hit,
// configured in the scene and read without allocating: the hit array is made at creation.

#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::lib {

class RayCast : public platform::Behaviour {
  public:
    platform::LayerMask layerMask = platform::ALL_LAYERS;
    std::int32_t castCount = 2;  // capacity of `hitResult`; 1 selects single-hit casts
    float maxDistance = 50;
    std::int32_t hitCount = 0;
    std::vector<platform::RaycastHit> hitResult;  // length `castCount`
    platform::Vec3 lastDirection{0, 0, 0};
    platform::Ref<platform::Camera> mainCamera;  // found before the first frame

    // Remembers `direction` in `lastDirection`; with `castCount` 1 a CastOne, otherwise every hit
    // up to `castCount`, nearest first.
    bool Cast(const platform::Vec3& origin, const platform::Vec3& direction);
    // The same along a ray, leaving `lastDirection` alone.
    bool Cast(const platform::Ray& ray);
    // The nearest hit into hitResult[0], which a miss overwrites with an empty record.
    bool CastOne(const platform::Vec3& origin, const platform::Vec3& direction);
    bool CastOne(const platform::Ray& ray);
    bool CastTouch();
    // Bounces the remembered direction off the last hit and casts once from the hit point.
    bool CastReflect();

    // The main camera's ray through the pointer; a ray that meets nothing when there is no camera.
    [[nodiscard]] platform::Ray touchRay() const;
    [[nodiscard]] bool hitSomethings() const { return hitCount > 0; }
    [[nodiscard]] platform::Vec3 hitPos() const { return GetPoint(0); }
    [[nodiscard]] platform::Vec3 hitNormal() const { return GetNormal(0); }
    [[nodiscard]] const platform::RaycastHit& operator[](int i) const;
    [[nodiscard]] platform::Vec3 GetPoint(int i) const { return (*this)[i].point; }
    [[nodiscard]] platform::Vec3 GetNormal(int i) const { return (*this)[i].normal; }
    // A new list each time: the points of hits 0 to hitCount - 1.
    [[nodiscard]] std::vector<platform::Vec3> list() const;

    static void Reflect(platform::TypeBuilder<RayCast>& t);

  protected:
    void Awake() override;
    void Start() override;

  private:
    void Allocate();
};

}  // namespace sw::lib
