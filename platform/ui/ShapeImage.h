#pragma once
// A user-interface image drawn from a shape description instead of a picture: a rounded
// rectangle, a circle, a polygon or star, or a speech bubble, filled or stroked, with a soft edge,
// an outline and a two-colour gradient. It is an image, so its colour, fill and presses work as
// an image's do.
//
// Sizes are in pixels of the reference screen. The renderer draws sizes below zero as zero, an
// inset outside 0..1 at the nearer end, and fewer than 3 sides as 3.

#include <cstdint>

#include "platform/ui/ShapeLook.h"
#include "platform/ui/UIImage.h"

namespace sw::platform {

class ShapeImage : public UIImage {
  public:
    ImageShape shape = ImageShape::Rectangle;
    // 0 fills the shape; above zero only a band this wide inside its edge is drawn.
    float strokeWidth = 0;
    // How far the edge fades out: about 1 gives a crisp smooth edge, more a soft glow.
    float falloffDistance = 1;
    // A band of its own colour round the outside of the shape.
    float outlineWidth = 0;
    Color outlineColor{0, 0, 0, 1};
    // Blends from `color` to `gradientColor` across the image, in the direction `gradientAngle`
    // (degrees counter-clockwise from left to right).
    bool useGradient = false;
    Color gradientColor{1, 1, 1, 1};
    float gradientAngle = 0;

    // Rectangle and bubble: the rounding of the corners.
    float cornerRadius = 0;
    // Circle: 0 fits the circle inside the rectangle.
    float radius = 0;
    // Polygon: its corners; `inset` pulls every second corner toward the middle (0 a regular
    // polygon, toward 1 an ever thinner star); `tipRadius` rounds the corners; `rotation` turns it
    // counter-clockwise, in degrees.
    int sideCount = 5;
    float inset = 0;
    float tipRadius = 0;
    float rotation = 0;
    // Bubble: the pointer on the bottom edge, `tipSize` long, at `offset` along the edge (-0.5 the
    // left end, 0 the middle, 0.5 the right end).
    float tipSize = 0;
    float offset = 0;

    // The shape as the renderer draws it (the groups above fade its colours further).
    [[nodiscard]] ShapeLook Look() const {
        return {.shape = shape,
                .color = color,
                .strokeWidth = strokeWidth,
                .falloffDistance = falloffDistance,
                .outlineWidth = outlineWidth,
                .outlineColor = outlineColor,
                .useGradient = useGradient,
                .gradientColor = gradientColor,
                .gradientAngle = gradientAngle,
                .cornerRadius = cornerRadius,
                .radius = radius,
                .sideCount = sideCount,
                .inset = inset,
                .tipRadius = tipRadius,
                .rotation = rotation,
                .tipSize = tipSize,
                .offset = offset};
    }

    static void Reflect(TypeBuilder<ShapeImage>& t) {
        t.Base<UIImage>()
            .Field("shape", &ShapeImage::shape)
            .Field("strokeWidth", &ShapeImage::strokeWidth)
            .Field("falloffDistance", &ShapeImage::falloffDistance)
            .Field("outlineWidth", &ShapeImage::outlineWidth)
            .Field("outlineColor", &ShapeImage::outlineColor)
            .Field("useGradient", &ShapeImage::useGradient)
            .Field("gradientColor", &ShapeImage::gradientColor)
            .Field("gradientAngle", &ShapeImage::gradientAngle)
            .Field("cornerRadius", &ShapeImage::cornerRadius)
            .Field("radius", &ShapeImage::radius)
            .Field("sideCount", &ShapeImage::sideCount)
            .Field("inset", &ShapeImage::inset)
            .Field("tipRadius", &ShapeImage::tipRadius)
            .Field("rotation", &ShapeImage::rotation)
            .Field("tipSize", &ShapeImage::tipSize)
            .Field("offset", &ShapeImage::offset);
    }
};

}  // namespace sw::platform
