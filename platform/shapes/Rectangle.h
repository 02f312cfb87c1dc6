#pragma once
// A flat rectangle centred on the object, in its local XY plane: filled or a border of
// `thickness`, with rounded corners when `cornerRadius` is above zero. A filled one may blend
// between two colours across it instead of showing `color`.

#include <cstdint>

#include "platform/shapes/ShapeRenderer.h"

namespace sw::platform {

// How a rectangle is filled: with its colour, or with a gradient from `fillColorStart` to
// `fillColorEnd` (left to right, or bottom to top).
enum class RectangleFill : std::uint8_t { Solid, Horizontal, Vertical };

template <>
struct EnumNames<RectangleFill> {
    static constexpr std::pair<RectangleFill, std::string_view> values[] = {
        {RectangleFill::Solid, "Solid"},
        {RectangleFill::Horizontal, "Horizontal"},
        {RectangleFill::Vertical, "Vertical"}};
};

class Rectangle : public ShapeRenderer {
  public:
    float width = 1;
    float height = 1;
    // Capped by the renderer at half the shorter side.
    float cornerRadius = 0;
    bool border = false;
    // Width of the border, measured inward from the edge.
    float thickness = 0.1f;
    RectangleFill fill = RectangleFill::Solid;
    Color fillColorStart{1, 1, 1, 1};
    Color fillColorEnd{1, 1, 1, 1};

    static void Reflect(TypeBuilder<Rectangle>& t) {
        t.Base<ShapeRenderer>()
            .Field("width", &Rectangle::width)
            .Field("height", &Rectangle::height)
            .Field("cornerRadius", &Rectangle::cornerRadius)
            .Field("border", &Rectangle::border)
            .Field("thickness", &Rectangle::thickness)
            .Field("fill", &Rectangle::fill)
            .Field("fillColorStart", &Rectangle::fillColorStart)
            .Field("fillColorEnd", &Rectangle::fillColorEnd);
    }
};

}  // namespace sw::platform
