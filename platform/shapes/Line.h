#pragma once
// A straight stroke between two points of the object's local space, `thickness` wide, solid or
// dashed.

#include "platform/shapes/ShapeRenderer.h"

namespace sw::platform {

class Line : public ShapeRenderer {
  public:
    Vec3 start{0, 0, 0};
    Vec3 end{1, 0, 0};
    float thickness = 0.1f;
    // The offset slides the dashes along the line, in dash periods.
    bool dashed = false;
    float dashSize = 1;
    float dashSpacing = 1;
    float dashOffset = 0;

    static void Reflect(TypeBuilder<Line>& t) {
        t.Base<ShapeRenderer>()
            .Field("start", &Line::start)
            .Field("end", &Line::end)
            .Field("thickness", &Line::thickness)
            .Field("dashed", &Line::dashed)
            .Field("dashSize", &Line::dashSize)
            .Field("dashSpacing", &Line::dashSpacing)
            .Field("dashOffset", &Line::dashOffset);
    }
};

}  // namespace sw::platform
