#pragma once
// A solid cone whose base of `radius` sits on the object and whose tip lies `length` along its
// forward axis.

#include "platform/shapes/ShapeRenderer.h"

namespace sw::platform {

class Cone : public ShapeRenderer {
  public:
    float radius = 0.5f;
    float length = 1;

    static void Reflect(TypeBuilder<Cone>& t) {
        t.Base<ShapeRenderer>().Field("radius", &Cone::radius).Field("length", &Cone::length);
    }
};

}  // namespace sw::platform
