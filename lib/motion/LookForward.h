#pragma once
// Turns smoothly toward the way its object moves (as its LastPos sees it, added when missing),
// world up as up, plus a fixed offset in Euler degrees. A standing object keeps its rotation.

#include <limits>

#include "lib/motion/LastPos.h"
#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::lib {

class LookForward : public platform::Behaviour {
  public:
    platform::Ref<LastPos> lastPos;
    float smoothTime = 0.04f;
    float maxSpeed = std::numeric_limits<float>::infinity();
    platform::Vec3 angleOffset{0, 0, 0};

    void Awake() override;
    void Update() override;

    static void Reflect(platform::TypeBuilder<LookForward>& t) {
        t.Field("smoothTime", &LookForward::smoothTime)
            .Field("maxSpeed", &LookForward::maxSpeed)
            .Field("angleOffset", &LookForward::angleOffset);
    }

  private:
    platform::Vec4 angularVel{0, 0, 0, 0};
};

}  // namespace sw::lib
