#pragma once
// A capsule around the collider's center: `height` end to end (caps included) along `direction`,
// `radius` round it. A height below twice the radius gives a sphere.

#include <cstdint>

#include "platform/physics/Collider.h"

namespace sw::platform {

enum class CapsuleDirection : std::int32_t { X = 0, Y = 1, Z = 2 };

template <>
struct EnumNames<CapsuleDirection> {
    static constexpr std::pair<CapsuleDirection, std::string_view> values[] = {
        {CapsuleDirection::X, "X"}, {CapsuleDirection::Y, "Y"}, {CapsuleDirection::Z, "Z"}};
};

class CapsuleCollider final : public Collider {
  public:
    [[nodiscard]] float Radius() const { return radius_; }
    void SetRadius(float radius);
    [[nodiscard]] float Height() const { return height_; }
    void SetHeight(float height);
    [[nodiscard]] CapsuleDirection Direction() const { return direction_; }
    void SetDirection(CapsuleDirection direction);

    [[nodiscard]] ColliderGeometry Geometry() const override;
    static void Reflect(TypeBuilder<CapsuleCollider>& t);

  private:
    float radius_ = 0.5f;
    float height_ = 2;
    CapsuleDirection direction_ = CapsuleDirection::Y;
};

}  // namespace sw::platform
