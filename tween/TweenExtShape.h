#pragma once
// Tween shortcuts for the vector shapes' properties. Each reads the property's current value (or
// takes the range given: two floats, from the first to the second), starts a value tween bound to
// the shape's scene object, writes the property on every update and returns the descriptor for
// chaining:
//
//   TweenExtShape::TweenRadius(disc, 2).SetDuration(0.1f).SetEase(TweenEase::InSine);
//
// Float tweens last 0.5 s and colour tweens 1 s until the caller sets a duration. They end
// silently with the shape (or its object).

#include "platform/shapes/Cone.h"
#include "platform/shapes/Disc.h"
#include "platform/shapes/Line.h"
#include "platform/shapes/Rectangle.h"
#include "platform/shapes/ShapeRenderer.h"
#include "platform/shapes/Sphere.h"
#include "platform/shapes/Torus.h"
#include "tween/TweenExt.h"

namespace sw::tween {

class TweenExtShape {
  public:
    TweenExtShape() = delete;

    // Scene angles are radians; the angle tweens run in degrees.
    static constexpr float RAD_TO_DEG = 57.29578f;
    static constexpr float DEG_TO_RAD = 0.017453292f;

    // ---- Any shape
    static TweenDescriptor& TweenColor(platform::ShapeRenderer& shape, const Color& to);
    static TweenDescriptor& TweenColor(platform::ShapeRenderer& shape, const Color& from, const Color& to);
    // A colour tween to the current colour with alpha `to`: red, green and blue stay as they were
    // at the call, whatever else changes them meanwhile.
    static TweenDescriptor& TweenAlpha(platform::ShapeRenderer& shape, float to);
    // A float tween of the alpha alone: each update keeps the red, green and blue the shape has
    // then, so colour changes made by others during the fade show.
    static TweenDescriptor& TweenAlpha(platform::ShapeRenderer& shape, Vec2 range);

    // ---- Line
    static TweenDescriptor& TweenDashOffset(platform::Line& line, float to);
    static TweenDescriptor& TweenDashOffset(platform::Line& line, Vec2 range);
    static TweenDescriptor& TweenThick(platform::Line& line, float to);
    static TweenDescriptor& TweenThick(platform::Line& line, Vec2 range);

    // ---- Disc
    static TweenDescriptor& TweenDashOffset(platform::Disc& disc, float to);
    static TweenDescriptor& TweenRadius(platform::Disc& disc, float to);
    static TweenDescriptor& TweenRadius(platform::Disc& disc, Vec2 range);
    static TweenDescriptor& TweenThick(platform::Disc& disc, float to);
    static TweenDescriptor& TweenThick(platform::Disc& disc, Vec2 range);
    // Angles in degrees; the disc keeps radians.
    static TweenDescriptor& TweenAngleStart(platform::Disc& disc, float to);
    static TweenDescriptor& TweenAngleStart(platform::Disc& disc, Vec2 range);
    static TweenDescriptor& TweenAngleStart(platform::Disc& disc, float from, float to);
    static TweenDescriptor& TweenAngleEnd(platform::Disc& disc, float to);
    static TweenDescriptor& TweenAngleEnd(platform::Disc& disc, Vec2 range);
    static TweenDescriptor& TweenAngleEnd(platform::Disc& disc, float from, float to);

    // ---- Rectangle
    static TweenDescriptor& TweenFillStart(platform::Rectangle& rect, const Color& to);
    static TweenDescriptor& TweenFillEnd(platform::Rectangle& rect, const Color& to);
    static TweenDescriptor& TweenThick(platform::Rectangle& rect, float to);
    static TweenDescriptor& TweenThick(platform::Rectangle& rect, Vec2 range);
    // The corner radius.
    static TweenDescriptor& TweenRadius(platform::Rectangle& rect, float to);
    static TweenDescriptor& TweenRadius(platform::Rectangle& rect, Vec2 range);
    static TweenDescriptor& TweenWidth(platform::Rectangle& rect, float to);
    static TweenDescriptor& TweenWidth(platform::Rectangle& rect, Vec2 range);
    static TweenDescriptor& TweenHeight(platform::Rectangle& rect, float to);
    static TweenDescriptor& TweenHeight(platform::Rectangle& rect, Vec2 range);

    // ---- Sphere, torus, cone
    static TweenDescriptor& TweenRadius(platform::Sphere& sphere, float to);
    static TweenDescriptor& TweenRadius(platform::Sphere& sphere, Vec2 range);
    static TweenDescriptor& TweenThick(platform::Torus& torus, float to);
    static TweenDescriptor& TweenThick(platform::Torus& torus, Vec2 range);
    static TweenDescriptor& TweenRadius(platform::Torus& torus, float to);
    static TweenDescriptor& TweenRadius(platform::Torus& torus, Vec2 range);
    static TweenDescriptor& TweenRadius(platform::Cone& cone, float to);
    static TweenDescriptor& TweenRadius(platform::Cone& cone, Vec2 range);
    static TweenDescriptor& TweenLength(platform::Cone& cone, float to);
    static TweenDescriptor& TweenLength(platform::Cone& cone, Vec2 range);
};

}  // namespace sw::tween
