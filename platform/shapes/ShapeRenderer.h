#pragma once
// The common part of the vector shapes (discs, lines, rectangles, spheres, tori, cones): a shape
// is drawn in its object's local space with one colour, whose alpha fades it. The shapes hold only
// what the renderer needs to draw them; sizes below zero draw as zero.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::platform {

class ShapeRenderer : public Component {
  public:
    Color color{1, 1, 1, 1};

    static void Reflect(TypeBuilder<ShapeRenderer>& t) { t.Field("color", &ShapeRenderer::color); }

  protected:
    ShapeRenderer() = default;
};

}  // namespace sw::platform
