#pragma once
// A sphere around the collider's center. Under a non-uniform scale the largest axis scales it.

#include "platform/physics/Collider.h"

namespace sw::platform {

class SphereCollider final : public Collider {
  public:
    [[nodiscard]] float Radius() const { return radius_; }
    void SetRadius(float radius);

    [[nodiscard]] ColliderGeometry Geometry() const override;
    static void Reflect(TypeBuilder<SphereCollider>& t);

  private:
    float radius_ = 0.5f;
};

}  // namespace sw::platform
