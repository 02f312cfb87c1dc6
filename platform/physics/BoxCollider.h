#pragma once
// A box around the collider's center, `size` being its full extents in local units.

#include "platform/physics/Collider.h"

namespace sw::platform {

class BoxCollider final : public Collider {
  public:
    [[nodiscard]] const Vec3& Size() const { return size_; }
    void SetSize(const Vec3& size);

    [[nodiscard]] ColliderGeometry Geometry() const override;
    static void Reflect(TypeBuilder<BoxCollider>& t);

  private:
    Vec3 size_{1, 1, 1};
};

}  // namespace sw::platform
