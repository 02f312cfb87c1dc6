#pragma once
// Hovers, on a spring, at a point between two transforms: `lerpValue` of the way from `startPos`
// to `endPos` across, and at a height `lerpValue2` of the way down from the higher end's height
// to the lower one's (0 the higher, 1 the lower). Only while `updating`.

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::lib {

class LerpPoint : public platform::Behaviour {
  public:
    platform::Ref<platform::Transform> startPos;
    platform::Ref<platform::Transform> endPos;
    float lerpValue = 0.5f;
    float lerpValue2 = 0.6f;
    bool updating = true;

    // The higher and the lower of the two ends' world heights (0 without both ends).
    [[nodiscard]] float maxY() const;
    [[nodiscard]] float minY() const;
    // Where the spring pulls to.
    [[nodiscard]] platform::Vec3 MidPos() const { return midPos; }

    void Update() override;

    static void Reflect(platform::TypeBuilder<LerpPoint>& t) {
        t.Field("startPos", &LerpPoint::startPos)
            .Field("endPos", &LerpPoint::endPos)
            .Field("lerpValue", &LerpPoint::lerpValue)
            .Field("lerpValue2", &LerpPoint::lerpValue2)
            .Field("updating", &LerpPoint::updating);
    }

  private:
    platform::Vec3 midPos{0, 0, 0};
    platform::Vec3 velocitySpring{0, 0, 0};  // per step, as the spring keeps it
};

}  // namespace sw::lib
