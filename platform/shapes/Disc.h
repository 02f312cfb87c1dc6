#pragma once
// A flat round shape in the object's local XY plane, facing its forward: a filled disc, a ring of
// `thickness` inside `radius`, or the sector of either between `angleStart` and `angleEnd`.

#include <cstdint>
#include <numbers>

#include "platform/shapes/ShapeRenderer.h"

namespace sw::platform {

enum class DiscKind : std::uint8_t {
    Disc,  // filled, the whole circle
    Ring,  // hollow, the whole circle
    Pie,   // filled, the sector between the angles
    Arc,   // hollow, the sector between the angles
};

template <>
struct EnumNames<DiscKind> {
    static constexpr std::pair<DiscKind, std::string_view> values[] = {
        {DiscKind::Disc, "Disc"}, {DiscKind::Ring, "Ring"}, {DiscKind::Pie, "Pie"}, {DiscKind::Arc, "Arc"}};
};

class Disc : public ShapeRenderer {
  public:
    DiscKind kind = DiscKind::Disc;
    float radius = 1;
    // Width of a ring or an arc, measured inward from the radius.
    float thickness = 0.5f;
    // Dashes along the rim of a ring or an arc; the offset slides them round, in dash periods.
    bool dashed = false;
    float dashSize = 1;
    float dashSpacing = 1;
    float dashOffset = 0;
    // Radians, counter-clockwise from the local +X axis; a pie or an arc spans start to end.
    float angleStart = 0;
    float angleEnd = 2 * std::numbers::pi_v<float>;

    static void Reflect(TypeBuilder<Disc>& t) {
        t.Base<ShapeRenderer>()
            .Field("kind", &Disc::kind)
            .Field("radius", &Disc::radius)
            .Field("thickness", &Disc::thickness)
            .Field("dashed", &Disc::dashed)
            .Field("dashSize", &Disc::dashSize)
            .Field("dashSpacing", &Disc::dashSpacing)
            .Field("dashOffset", &Disc::dashOffset)
            .Field("angleStart", &Disc::angleStart)
            .Field("angleEnd", &Disc::angleEnd);
    }
};

}  // namespace sw::platform
