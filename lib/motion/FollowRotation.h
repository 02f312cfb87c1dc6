#pragma once
// Turns smoothly toward a target's orientation (plus a fixed offset in Euler degrees) every
// frame, with critically damped quaternion smoothing.

#include <limits>

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::lib {

class FollowRotation : public platform::Behaviour {
  public:
    platform::Ref<platform::Transform> target;
    float smoothTime = 0.2f;
    float maxSpeed = std::numeric_limits<float>::infinity();
    platform::Vec3 angleOffset{0, 0, 0};

    void Update() override;

    static void Reflect(platform::TypeBuilder<FollowRotation>& t) {
        t.Field("target", &FollowRotation::target)
            .Field("smoothTime", &FollowRotation::smoothTime)
            .Field("maxSpeed", &FollowRotation::maxSpeed)
            .Field("angleOffset", &FollowRotation::angleOffset);
    }

  private:
    platform::Vec4 angularVel{0, 0, 0, 0};
};

}  // namespace sw::lib
