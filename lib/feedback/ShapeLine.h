#pragma once
// Keeps a line shape stretched between the world positions of two transforms, every frame.

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/shapes/Line.h"

namespace sw::lib {

class ShapeLine : public platform::Behaviour {
  public:
    platform::Ref<platform::Line> line;
    platform::Ref<platform::Transform> pointA;
    platform::Ref<platform::Transform> pointB;

    void Update() override;

    static void Reflect(platform::TypeBuilder<ShapeLine>& t) {
        t.Field("line", &ShapeLine::line)
            .Field("pointA", &ShapeLine::pointA)
            .Field("pointB", &ShapeLine::pointB);
    }
};

}  // namespace sw::lib
