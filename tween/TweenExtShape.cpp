/*
 * Starts value tweens on the fields of drawn shapes: colour for any shape, then sizes, dashes and
 * angles for particular kinds. Single-target forms read the field at the call and use it as the
 * start; range forms take both ends from the caller. Nearly all writes go through helpers that
 * receive the field as a member pointer. Disc angles are the exception in units: callers speak
 * degrees, the fields hold radians, and the conversion happens on reading the start and on each
 * write.
 */
#include "tween/TweenExtShape.h"

#include "tween/PropertyTween.h"

namespace sw::tween {

using detail::ColorFieldTween;
using detail::FieldTween;
using detail::FloatTween;
using platform::Cone;
using platform::Disc;
using platform::Line;
using platform::Rectangle;
using platform::ShapeRenderer;
using platform::Sphere;
using platform::Torus;

// ---- Any shape

TweenDescriptor& TweenExtShape::TweenColor(ShapeRenderer& shape, const Color& to) {
    // The present colour is passed as the start, so both colour forms share one path.
    return TweenColor(shape, shape.color, to);
}

TweenDescriptor& TweenExtShape::TweenColor(ShapeRenderer& shape, const Color& from, const Color& to) {
    return ColorFieldTween<&ShapeRenderer::color>(shape, from, to);
}

TweenDescriptor& TweenExtShape::TweenAlpha(ShapeRenderer& shape, float to) {
    // This tweens the whole colour, with red, green and blue equal at both ends. Each update
    // therefore writes those channels back as they were at the call, and a colour change made
    // meanwhile is overwritten.
    return TweenColor(shape, detail::WithAlpha(shape.color, to));
}

TweenDescriptor& TweenExtShape::TweenAlpha(ShapeRenderer& shape, Vec2 range) {
    // Only the alpha channel is written here, so another tween or a direct assignment may change
    // red, green and blue at the same time.
    return FloatTween(shape, range.x, range.y, [](ShapeRenderer& s, float alpha) { s.color.a = alpha; });
}

// ---- Line

TweenDescriptor& TweenExtShape::TweenDashOffset(Line& line, float to) {
    return FieldTween<&Line::dashOffset>(line, line.dashOffset, to);
}
TweenDescriptor& TweenExtShape::TweenDashOffset(Line& line, Vec2 range) {
    // The offset is written as it comes, without wrapping, so a long range simply keeps the dashes
    // moving in one direction.
    return FieldTween<&Line::dashOffset>(line, range.x, range.y);
}
TweenDescriptor& TweenExtShape::TweenThick(Line& line, float to) {
    return FieldTween<&Line::thickness>(line, line.thickness, to);
}
TweenDescriptor& TweenExtShape::TweenThick(Line& line, Vec2 range) {
    return FieldTween<&Line::thickness>(line, range.x, range.y);
}

// ---- Disc

TweenDescriptor& TweenExtShape::TweenDashOffset(Disc& disc, float to) {
    return FieldTween<&Disc::dashOffset>(disc, disc.dashOffset, to);
}
TweenDescriptor& TweenExtShape::TweenRadius(Disc& disc, float to) {
    return FieldTween<&Disc::radius>(disc, disc.radius, to);
}
TweenDescriptor& TweenExtShape::TweenRadius(Disc& disc, Vec2 range) {
    // Radius and thickness are independent fields of the disc; growing one leaves the other as it
    // is.
    return FieldTween<&Disc::radius>(disc, range.x, range.y);
}
TweenDescriptor& TweenExtShape::TweenThick(Disc& disc, float to) {
    return FieldTween<&Disc::thickness>(disc, disc.thickness, to);
}
TweenDescriptor& TweenExtShape::TweenThick(Disc& disc, Vec2 range) {
    return FieldTween<&Disc::thickness>(disc, range.x, range.y);
}

namespace {
// Shared by both disc angles. The field is a template argument, so the setter needs no capture to
// know which angle to write.
template <auto Field>
TweenDescriptor& AngleTween(Disc& disc, float fromDegrees, float toDegrees) {
    // The tween itself runs in degrees, so update callbacks see degrees too; only the value stored
    // in the disc is converted. At 90 the field receives about 1.571.
    return FloatTween(disc, fromDegrees, toDegrees,
                      [](Disc& d, float degrees) { d.*Field = degrees * TweenExtShape::DEG_TO_RAD; });
}
}  // namespace

TweenDescriptor& TweenExtShape::TweenAngleStart(Disc& disc, float to) {
    // The stored start is in radians and must be turned into degrees before it meets the target. A
    // disc at about 1.571 with a target of 180 runs from 90 to 180; without the conversion it
    // would jump to 1.571 degrees first.
    return TweenAngleStart(disc, disc.angleStart * RAD_TO_DEG, to);
}
TweenDescriptor& TweenExtShape::TweenAngleStart(Disc& disc, Vec2 range) {
    return TweenAngleStart(disc, range.x, range.y);
}
TweenDescriptor& TweenExtShape::TweenAngleStart(Disc& disc, float from, float to) {
    // Both ends are in degrees and are not wrapped, so 0 to 360 is one full turn and not a
    // standstill.
    return AngleTween<&Disc::angleStart>(disc, from, to);
}
TweenDescriptor& TweenExtShape::TweenAngleEnd(Disc& disc, float to) {
    // Same conversion as for the start angle. The two angles are separate fields, so a disc can
    // open by tweening the end while the start rests.
    return TweenAngleEnd(disc, disc.angleEnd * RAD_TO_DEG, to);
}
TweenDescriptor& TweenExtShape::TweenAngleEnd(Disc& disc, Vec2 range) {
    return TweenAngleEnd(disc, range.x, range.y);
}
TweenDescriptor& TweenExtShape::TweenAngleEnd(Disc& disc, float from, float to) {
    return AngleTween<&Disc::angleEnd>(disc, from, to);
}

// ---- Rectangle

TweenDescriptor& TweenExtShape::TweenFillStart(Rectangle& rect, const Color& to) {
    // Start and end fill colours are tweened separately; to change the whole gradient, start one
    // tween for each.
    return ColorFieldTween<&Rectangle::fillColorStart>(rect, rect.fillColorStart, to);
}
TweenDescriptor& TweenExtShape::TweenFillEnd(Rectangle& rect, const Color& to) {
    return ColorFieldTween<&Rectangle::fillColorEnd>(rect, rect.fillColorEnd, to);
}
TweenDescriptor& TweenExtShape::TweenThick(Rectangle& rect, float to) {
    return FieldTween<&Rectangle::thickness>(rect, rect.thickness, to);
}
TweenDescriptor& TweenExtShape::TweenThick(Rectangle& rect, Vec2 range) {
    return FieldTween<&Rectangle::thickness>(rect, range.x, range.y);
}
TweenDescriptor& TweenExtShape::TweenRadius(Rectangle& rect, float to) {
    // For a rectangle the radius is that of its corners; its width and height are not affected.
    return FieldTween<&Rectangle::cornerRadius>(rect, rect.cornerRadius, to);
}
TweenDescriptor& TweenExtShape::TweenRadius(Rectangle& rect, Vec2 range) {
    return FieldTween<&Rectangle::cornerRadius>(rect, range.x, range.y);
}
TweenDescriptor& TweenExtShape::TweenWidth(Rectangle& rect, float to) {
    return FieldTween<&Rectangle::width>(rect, rect.width, to);
}
TweenDescriptor& TweenExtShape::TweenWidth(Rectangle& rect, Vec2 range) {
    return FieldTween<&Rectangle::width>(rect, range.x, range.y);
}
TweenDescriptor& TweenExtShape::TweenHeight(Rectangle& rect, float to) {
    return FieldTween<&Rectangle::height>(rect, rect.height, to);
}
TweenDescriptor& TweenExtShape::TweenHeight(Rectangle& rect, Vec2 range) {
    return FieldTween<&Rectangle::height>(rect, range.x, range.y);
}

// ---- Sphere, torus, cone

TweenDescriptor& TweenExtShape::TweenRadius(Sphere& sphere, float to) {
    return FieldTween<&Sphere::radius>(sphere, sphere.radius, to);
}
TweenDescriptor& TweenExtShape::TweenRadius(Sphere& sphere, Vec2 range) {
    return FieldTween<&Sphere::radius>(sphere, range.x, range.y);
}
TweenDescriptor& TweenExtShape::TweenThick(Torus& torus, float to) {
    // Thickness and radius of a torus are separate tweens, each with a descriptor of its own to
    // time or cancel.
    return FieldTween<&Torus::thickness>(torus, torus.thickness, to);
}
TweenDescriptor& TweenExtShape::TweenThick(Torus& torus, Vec2 range) {
    return FieldTween<&Torus::thickness>(torus, range.x, range.y);
}
TweenDescriptor& TweenExtShape::TweenRadius(Torus& torus, float to) {
    return FieldTween<&Torus::radius>(torus, torus.radius, to);
}
TweenDescriptor& TweenExtShape::TweenRadius(Torus& torus, Vec2 range) {
    return FieldTween<&Torus::radius>(torus, range.x, range.y);
}
TweenDescriptor& TweenExtShape::TweenRadius(Cone& cone, float to) {
    return FieldTween<&Cone::radius>(cone, cone.radius, to);
}
TweenDescriptor& TweenExtShape::TweenRadius(Cone& cone, Vec2 range) {
    return FieldTween<&Cone::radius>(cone, range.x, range.y);
}
TweenDescriptor& TweenExtShape::TweenLength(Cone& cone, float to) {
    return FieldTween<&Cone::length>(cone, cone.length, to);
}
TweenDescriptor& TweenExtShape::TweenLength(Cone& cone, Vec2 range) {
    // The cone keeps its radius while its length changes; tween both over the same time to scale
    // the shape evenly.
    return FieldTween<&Cone::length>(cone, range.x, range.y);
}

}  // namespace sw::tween
