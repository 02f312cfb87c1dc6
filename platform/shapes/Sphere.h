#pragma once
// A solid ball centred on the object.

#include "platform/shapes/ShapeRenderer.h"

namespace sw::platform {

class Sphere : public ShapeRenderer {
  public:
    float radius = 1;

    static void Reflect(TypeBuilder<Sphere>& t) { t.Base<ShapeRenderer>().Field("radius", &Sphere::radius); }
};

}  // namespace sw::platform
