#pragma once
// Tween shortcuts for a shape image's properties. Each reads the property's current value
// (or takes the range given: two floats, from the first to the second), starts a value tween bound
// to the image's scene object, writes the property on every update and returns the descriptor.
// Float tweens last 0.5 s, colour and fill tweens 1 s, until the caller sets a duration.
//
// Colour, alpha and fill go through TweenExtUI, since a shape image is an image.

#include "platform/ui/ShapeImage.h"
#include "tween/TweenExt.h"

namespace sw::tween {

class TweenExtImage {
  public:
    TweenExtImage() = delete;

    // ---- Colours
    static TweenDescriptor& TweenColor(platform::ShapeImage& image, const Color& to);
    static TweenDescriptor& TweenColor(platform::ShapeImage& image, const Color& from, const Color& to);
    // To the current colour with alpha `to`; the range form starts at its first value.
    static TweenDescriptor& TweenAlpha(platform::ShapeImage& image, float to);
    static TweenDescriptor& TweenAlpha(platform::ShapeImage& image, Vec2 range);
    // The gradient's second colour.
    static TweenDescriptor& TweenGradient(platform::ShapeImage& image, const Color& to);

    // ---- Edge
    static TweenDescriptor& TweenStroke(platform::ShapeImage& image, float to);
    static TweenDescriptor& TweenStroke(platform::ShapeImage& image, Vec2 range);
    static TweenDescriptor& TweenFallOff(platform::ShapeImage& image, float to);
    static TweenDescriptor& TweenFallOff(platform::ShapeImage& image, Vec2 range);
    // The outline's width.
    static TweenDescriptor& TweenOutline(platform::ShapeImage& image, float to);
    static TweenDescriptor& TweenOutline(platform::ShapeImage& image, Vec2 range);

    // ---- Shape
    static TweenDescriptor& TweenCornerRadius(platform::ShapeImage& image, float to);
    static TweenDescriptor& TweenCornerRadius(platform::ShapeImage& image, Vec2 range);
    static TweenDescriptor& TweenTipSize(platform::ShapeImage& image, float to);
    static TweenDescriptor& TweenTipSize(platform::ShapeImage& image, Vec2 range);
    static TweenDescriptor& TweenTipRadius(platform::ShapeImage& image, float to);
    static TweenDescriptor& TweenTipRadius(platform::ShapeImage& image, Vec2 range);
    static TweenDescriptor& TweenOffset(platform::ShapeImage& image, float to);
    static TweenDescriptor& TweenOffset(platform::ShapeImage& image, Vec2 range);
    // Degrees.
    static TweenDescriptor& TweenRotation(platform::ShapeImage& image, float to);
    static TweenDescriptor& TweenRotation(platform::ShapeImage& image, Vec2 range);
    static TweenDescriptor& TweenRadius(platform::ShapeImage& image, float to);
    static TweenDescriptor& TweenRadius(platform::ShapeImage& image, Vec2 range);
    static TweenDescriptor& TweenInset(platform::ShapeImage& image, float to);
    static TweenDescriptor& TweenInset(platform::ShapeImage& image, Vec2 range);
    // Tweened as a float and written rounded to the nearest whole count, never below 3.
    static TweenDescriptor& TweenSideCount(platform::ShapeImage& image, float to);
    static TweenDescriptor& TweenSideCount(platform::ShapeImage& image, Vec2 range);
    // The fill amount (1 s).
    static TweenDescriptor& TweenFill(platform::ShapeImage& image, float to);
    static TweenDescriptor& TweenFill(platform::ShapeImage& image, Vec2 range);
};

}  // namespace sw::tween
