#pragma once
// Trails a target's position with the tweening engine's endless follows, on the axes `properties`
// names, in world or local coordinates. All three axes start a whole-position follow and the
// three single-axis ones as well. Enabling (re)starts the follows; they run until Cancel, the next
// Follow or the object's end (disabling leaves them running).

#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween_engine/TweenTypes.h"

namespace sw::lib {

class FollowPosition : public platform::Behaviour {
  public:
    enum class Type : std::int32_t { Damp = 0, Linear = 1, Spring = 2, BounceOut = 3 };
    // Flags; scenes write the sum as a number or one name.
    enum class Property : std::int32_t { None = 0, PositionX = 2, PositionY = 4, PositionZ = 8 };

    platform::Ref<platform::Transform> target;
    Property properties = Property::None;
    Type followType = Type::Damp;
    bool local = false;
    float moveSpeed = 2;      // units per second (Linear)
    float smoothTime = 0.2f;  // seconds (Damp, Spring, BounceOut)
    float maxSpeed = -1;      // no limit
    float friction = 2;
    float accelRate = 0.5f;
    float hitDamping = 0.9f;  // BounceOut: share of speed kept off the target
    std::vector<std::int32_t> tweens;

    void Follow();
    void Cancel();

    void OnEnable() override { Follow(); }

    static void Reflect(platform::TypeBuilder<FollowPosition>& t) {
        t.Field("target", &FollowPosition::target)
            .Field("properties", &FollowPosition::properties)
            .Field("followType", &FollowPosition::followType)
            .Field("local", &FollowPosition::local)
            .Field("moveSpeed", &FollowPosition::moveSpeed)
            .Field("smoothTime", &FollowPosition::smoothTime)
            .Field("maxSpeed", &FollowPosition::maxSpeed)
            .Field("friction", &FollowPosition::friction)
            .Field("accelRate", &FollowPosition::accelRate)
            .Field("hitDamping", &FollowPosition::hitDamping);
    }

  private:
    [[nodiscard]] bool Has(Property flag) const {
        return (static_cast<std::int32_t>(properties) & static_cast<std::int32_t>(flag)) != 0;
    }
    void AddFollow(platform::FollowProperty property);
};

[[nodiscard]] constexpr FollowPosition::Property operator|(FollowPosition::Property a,
                                                           FollowPosition::Property b) {
    return static_cast<FollowPosition::Property>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

}  // namespace sw::lib

template <>
struct sw::platform::EnumNames<sw::lib::FollowPosition::Type> {
    using E = sw::lib::FollowPosition::Type;
    static constexpr std::pair<E, std::string_view> values[] = {
        {E::Damp, "Damp"}, {E::Linear, "Linear"}, {E::Spring, "Spring"}, {E::BounceOut, "BounceOut"}};
};

template <>
struct sw::platform::EnumNames<sw::lib::FollowPosition::Property> {
    using E = sw::lib::FollowPosition::Property;
    static constexpr std::pair<E, std::string_view> values[] = {{E::None, "None"},
                                                                {E::PositionX, "PositionX"},
                                                                {E::PositionY, "PositionY"},
                                                                {E::PositionZ, "PositionZ"}};
};
