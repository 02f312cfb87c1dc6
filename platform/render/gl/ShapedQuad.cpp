/*
 * Turns a shape's description into one quad instance for the distance-field shader. The values the
 * shapes share are set first, then the switch replaces the kind and fills the parameters that
 * kind's program reads.
 */
#include "platform/render/gl/ShapedQuad.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/gl/FrameContext.h"

namespace sw::platform::gl {

QuadInstance ShapedQuad(const ShapeLook& look, const Mat4& placed, Vec2 size, float unit, float alpha) {
    const float outline = NonNegative(look.outlineWidth) * unit;
    const Vec2 quadSize = size + Vec2(2 * outline);
    QuadInstance q = ShapeQuad(placed, QuadKind::Rectangle, quadSize, std::max(look.falloffDistance, 0.05f));
    q.p1 = {NonNegative(look.strokeWidth) * unit, outline, look.useGradient ? 1.0f : 0.0f,
            glm::radians(look.gradientAngle)};
    q.c0 = ToVec4(look.color, alpha);
    q.c1 = ToVec4(look.gradientColor, alpha);
    q.c2 = ToVec4(look.outlineColor, alpha);
    const float shortSide = std::min(size.x, size.y);
    switch (look.shape) {
        case ImageShape::Rectangle:
            // The half sizes come from size and not quadSize, so the outline falls in the margin
            // the quad gained.
            q.p0 = {size * 0.5f, NonNegative(look.cornerRadius) * unit, 0};
            break;
        case ImageShape::Circle: {
            q.shape.x = static_cast<float>(QuadKind::Disc);
            const float r = look.radius > 0 ? look.radius * unit : shortSide * 0.5f;
            // A full turn from 0 to TAU makes the shader skip its angle cut, and the zeros in
            // extra switch dashes off.
            q.p0 = {r, 0, 0, TAU};
            q.extra = {0, 0, 0, 0};
            break;
        }
        case ImageShape::Polygon:
            q.shape.x = static_cast<float>(QuadKind::Polygon);
            q.p0 = {shortSide * 0.5f, static_cast<float>(std::max(look.sideCount, 3)),
                    std::clamp(look.inset, 0.0f, 1.0f), glm::radians(look.rotation)};
            q.extra = {NonNegative(look.tipRadius) * unit, 0, 0, 0};
            break;
        case ImageShape::Bubble: {
            q.shape.x = static_cast<float>(QuadKind::Bubble);
            // The tip takes its height out of the shape, at most half of it. With size 100 by 60
            // and a tip of 20, the body's half height is 20 and its centre y is 10, so it spans
            // -10 to 30 and the tip reaches down to -30.
            const float tip = std::min(NonNegative(look.tipSize) * unit, size.y * 0.5f);
            const Vec2 body{size.x * 0.5f, (size.y - tip) * 0.5f};
            q.p0 = {body, NonNegative(look.cornerRadius) * unit, tip};
            q.extra = {std::clamp(look.offset, -0.5f, 0.5f) * (size.x - 2 * tip), tip * 0.5f, 0, 0};
            break;
        }
    }
    return q;
}

}  // namespace sw::platform::gl
