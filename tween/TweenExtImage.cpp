/*
 * Starts value tweens that write one property of a shape image at each update. Most methods pass
 * the image, a start and an end to a shared helper that gets the field as a member pointer at
 * compile time, so no setter has to be written per property. Single-target forms take the field's
 * value at the call as the start, while range forms ignore the current value. Side count differs
 * because it is an integer and needs rounding.
 */
#include "tween/TweenExtImage.h"

#include <algorithm>
#include <cmath>

#include "tween/PropertyTween.h"
#include "tween/TweenExtUI.h"

namespace sw::tween {

using detail::FieldTween;
using platform::ShapeImage;

// ---- Colours

TweenDescriptor& TweenExtImage::TweenColor(ShapeImage& image, const Color& to) {
    return TweenExtUI::TweenColor(image, to);
}
// Colour with an explicit start writes the field directly through the helper, where the
// single-target form above leaves the start to TweenExtUI.
TweenDescriptor& TweenExtImage::TweenColor(ShapeImage& image, const Color& from, const Color& to) {
    return detail::ColorFieldTween<&ShapeImage::color>(image, from, to);
}
TweenDescriptor& TweenExtImage::TweenAlpha(ShapeImage& image, float to) {
    return TweenExtUI::TweenAlpha(image, to);
}
TweenDescriptor& TweenExtImage::TweenAlpha(ShapeImage& image, Vec2 range) {
    return TweenExtUI::TweenAlpha(image, range);
}
TweenDescriptor& TweenExtImage::TweenGradient(ShapeImage& image, const Color& to) {
    // The start is the gradient colour at the moment of the call; the main colour is a separate
    // field and is not touched.
    return detail::ColorFieldTween<&ShapeImage::gradientColor>(image, image.gradientColor, to);
}

// ---- Edge

TweenDescriptor& TweenExtImage::TweenStroke(ShapeImage& image, float to) {
    // The width is read now, so a delay chained onto the returned descriptor does not refresh the
    // start value.
    return FieldTween<&ShapeImage::strokeWidth>(image, image.strokeWidth, to);
}
TweenDescriptor& TweenExtImage::TweenStroke(ShapeImage& image, Vec2 range) {
    return FieldTween<&ShapeImage::strokeWidth>(image, range.x, range.y);
}
TweenDescriptor& TweenExtImage::TweenFallOff(ShapeImage& image, float to) {
    return FieldTween<&ShapeImage::falloffDistance>(image, image.falloffDistance, to);
}
TweenDescriptor& TweenExtImage::TweenFallOff(ShapeImage& image, Vec2 range) {
    return FieldTween<&ShapeImage::falloffDistance>(image, range.x, range.y);
}
TweenDescriptor& TweenExtImage::TweenOutline(ShapeImage& image, float to) {
    return FieldTween<&ShapeImage::outlineWidth>(image, image.outlineWidth, to);
}
TweenDescriptor& TweenExtImage::TweenOutline(ShapeImage& image, Vec2 range) {
    // Outline and stroke widths are separate fields, so tweens of the two can run side by side
    // without overwriting each other.
    return FieldTween<&ShapeImage::outlineWidth>(image, range.x, range.y);
}

// ---- Shape

TweenDescriptor& TweenExtImage::TweenCornerRadius(ShapeImage& image, float to) {
    return FieldTween<&ShapeImage::cornerRadius>(image, image.cornerRadius, to);
}
TweenDescriptor& TweenExtImage::TweenCornerRadius(ShapeImage& image, Vec2 range) {
    return FieldTween<&ShapeImage::cornerRadius>(image, range.x, range.y);
}
TweenDescriptor& TweenExtImage::TweenTipSize(ShapeImage& image, float to) {
    return FieldTween<&ShapeImage::tipSize>(image, image.tipSize, to);
}
TweenDescriptor& TweenExtImage::TweenTipSize(ShapeImage& image, Vec2 range) {
    return FieldTween<&ShapeImage::tipSize>(image, range.x, range.y);
}
TweenDescriptor& TweenExtImage::TweenTipRadius(ShapeImage& image, float to) {
    return FieldTween<&ShapeImage::tipRadius>(image, image.tipRadius, to);
}
TweenDescriptor& TweenExtImage::TweenTipRadius(ShapeImage& image, Vec2 range) {
    return FieldTween<&ShapeImage::tipRadius>(image, range.x, range.y);
}
TweenDescriptor& TweenExtImage::TweenOffset(ShapeImage& image, float to) {
    return FieldTween<&ShapeImage::offset>(image, image.offset, to);
}
TweenDescriptor& TweenExtImage::TweenOffset(ShapeImage& image, Vec2 range) {
    return FieldTween<&ShapeImage::offset>(image, range.x, range.y);
}
TweenDescriptor& TweenExtImage::TweenRotation(ShapeImage& image, float to) {
    // The angle is tweened as a plain number with no wrap-around: from 350 to 10 it turns back
    // through 180 instead of crossing 360. Pass 370 as the target to go the short way.
    return FieldTween<&ShapeImage::rotation>(image, image.rotation, to);
}
TweenDescriptor& TweenExtImage::TweenRotation(ShapeImage& image, Vec2 range) {
    return FieldTween<&ShapeImage::rotation>(image, range.x, range.y);
}
TweenDescriptor& TweenExtImage::TweenRadius(ShapeImage& image, float to) {
    return FieldTween<&ShapeImage::radius>(image, image.radius, to);
}
TweenDescriptor& TweenExtImage::TweenRadius(ShapeImage& image, Vec2 range) {
    return FieldTween<&ShapeImage::radius>(image, range.x, range.y);
}
TweenDescriptor& TweenExtImage::TweenInset(ShapeImage& image, float to) {
    return FieldTween<&ShapeImage::inset>(image, image.inset, to);
}
TweenDescriptor& TweenExtImage::TweenInset(ShapeImage& image, Vec2 range) {
    return FieldTween<&ShapeImage::inset>(image, range.x, range.y);
}

TweenDescriptor& TweenExtImage::TweenSideCount(ShapeImage& image, float to) {
    // The whole count is widened to float so that the tween can pass through fractions between two
    // counts.
    return TweenSideCount(image, Vec2{static_cast<float>(image.sideCount), to});
}
TweenDescriptor& TweenExtImage::TweenSideCount(ShapeImage& image, Vec2 range) {
    // A setter of its own is needed because the field is an int. With a linear ease from 3 to 6,
    // counts 4 and 5 each show for a third of the time, but 3 and 6 for only a sixth each, since
    // rounding switches at 3.5, 4.5 and 5.5.
    return detail::FloatTween(image, range.x, range.y, [](ShapeImage& i, float count) {
        // NaN goes to the fewest sides; the cap only keeps the cast to int defined.
        const float rounded = std::round(count);
        // The check is made on the rounded value, so 2.6 passes as 3, while an ease that
        // undershoots to 2.4 is lifted from 2 to 3.
        i.sideCount = rounded >= 3 ? static_cast<int>(std::min(rounded, 1e6f)) : 3;
    });
}

TweenDescriptor& TweenExtImage::TweenFill(ShapeImage& image, float to) {
    // Fill is read through its accessor at the call and then takes the same path as the range
    // form.
    return TweenExtUI::TweenFill(image, Vec2{image.FillAmount(), to});
}
TweenDescriptor& TweenExtImage::TweenFill(ShapeImage& image, Vec2 range) {
    return TweenExtUI::TweenFill(image, range);
}

}  // namespace sw::tween
