#pragma once
// How a drawn shape looks, apart from where it stands: the shape and its parameters, fill, edge,
// outline and gradient. A shape image and an icon's parts are drawn from one of these.
//
// Lengths are in the units of whoever draws it (pixels of the reference screen for a shape image,
// line heights for an icon's part).

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/scene/FieldCodec.h"

namespace sw::platform {

enum class ImageShape : std::uint8_t {
    Rectangle,  // with `cornerRadius`
    Circle,     // with `radius`
    Polygon,    // with `sideCount`, `inset`, `tipRadius`, `rotation`
    Bubble,     // a rounded rectangle with a pointer: `cornerRadius`, `tipSize`, `offset`
};

template <>
struct EnumNames<ImageShape> {
    static constexpr std::pair<ImageShape, std::string_view> values[] = {{ImageShape::Rectangle, "Rectangle"},
                                                                         {ImageShape::Circle, "Circle"},
                                                                         {ImageShape::Polygon, "Polygon"},
                                                                         {ImageShape::Bubble, "Bubble"}};
};

struct ShapeLook {
    ImageShape shape = ImageShape::Rectangle;
    Color color{1, 1, 1, 1};
    float strokeWidth = 0;
    float falloffDistance = 1;
    float outlineWidth = 0;
    Color outlineColor{0, 0, 0, 1};
    bool useGradient = false;
    Color gradientColor{1, 1, 1, 1};
    float gradientAngle = 0;
    float cornerRadius = 0;
    float radius = 0;
    int sideCount = 5;
    float inset = 0;
    float tipRadius = 0;
    float rotation = 0;
    float tipSize = 0;
    float offset = 0;
};

}  // namespace sw::platform
