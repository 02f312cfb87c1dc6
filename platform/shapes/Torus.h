#pragma once
// A ring-shaped solid around the object's forward axis: its tube of `thickness` (the tube's
// diameter) runs round a circle of `radius`.

#include "platform/shapes/ShapeRenderer.h"

namespace sw::platform {

class Torus : public ShapeRenderer {
  public:
    float radius = 1;
    float thickness = 0.25f;

    static void Reflect(TypeBuilder<Torus>& t) {
        t.Base<ShapeRenderer>().Field("radius", &Torus::radius).Field("thickness", &Torus::thickness);
    }
};

}  // namespace sw::platform
