#pragma once
// A half-line in world space: queries and camera picking speak in rays.

#include "platform/core/Math.h"

namespace sw::platform {

struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};  // normalised by the makers of rays; queries normalise again

    [[nodiscard]] Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace sw::platform
