#include "tween/TweenExtImage.h"

#include <algorithm>
#include <cmath>

#include "tween/PropertyTween.h"
#include "tween/TweenExtUI.h"

namespace sw::tween {

using detail::FieldTween;
using platform::ProceduralImage;

// ---- Colours

TweenDescriptor& TweenExtImage::TweenColor(ProceduralImage& image, const Color& to) {
    return TweenExtUI::TweenColor(image, to);
}
TweenDescriptor& TweenExtImage::TweenColor(ProceduralImage& image, const Color& from, const Color& to) {
    return detail::ColorFieldTween<&ProceduralImage::color>(image, from, to);
}
TweenDescriptor& TweenExtImage::TweenAlpha(ProceduralImage& image, float to) {
    return TweenExtUI::TweenAlpha(image, to);
}
TweenDescriptor& TweenExtImage::TweenAlpha(ProceduralImage& image, Vec2 range) {
    return TweenExtUI::TweenAlpha(image, range);
}
TweenDescriptor& TweenExtImage::TweenGradient(ProceduralImage& image, const Color& to) {
    return detail::ColorFieldTween<&ProceduralImage::gradientColor>(image, image.gradientColor, to);
}

// ---- Edge

TweenDescriptor& TweenExtImage::TweenStroke(ProceduralImage& image, float to) {
    return FieldTween<&ProceduralImage::strokeWidth>(image, image.strokeWidth, to);
}
TweenDescriptor& TweenExtImage::TweenStroke(ProceduralImage& image, Vec2 range) {
    return FieldTween<&ProceduralImage::strokeWidth>(image, range.x, range.y);
}
TweenDescriptor& TweenExtImage::TweenFallOff(ProceduralImage& image, float to) {
    return FieldTween<&ProceduralImage::falloffDistance>(image, image.falloffDistance, to);
}
TweenDescriptor& TweenExtImage::TweenFallOff(ProceduralImage& image, Vec2 range) {
    return FieldTween<&ProceduralImage::falloffDistance>(image, range.x, range.y);
}
TweenDescriptor& TweenExtImage::TweenOutline(ProceduralImage& image, float to) {
    return FieldTween<&ProceduralImage::outlineWidth>(image, image.outlineWidth, to);
}
TweenDescriptor& TweenExtImage::TweenOutline(ProceduralImage& image, Vec2 range) {
    return FieldTween<&ProceduralImage::outlineWidth>(image, range.x, range.y);
}

// ---- Shape

TweenDescriptor& TweenExtImage::TweenCornerRadius(ProceduralImage& image, float to) {
    return FieldTween<&ProceduralImage::cornerRadius>(image, image.cornerRadius, to);
}
TweenDescriptor& TweenExtImage::TweenCornerRadius(ProceduralImage& image, Vec2 range) {
    return FieldTween<&ProceduralImage::cornerRadius>(image, range.x, range.y);
}
TweenDescriptor& TweenExtImage::TweenTipSize(ProceduralImage& image, float to) {
    return FieldTween<&ProceduralImage::tipSize>(image, image.tipSize, to);
}
TweenDescriptor& TweenExtImage::TweenTipSize(ProceduralImage& image, Vec2 range) {
    return FieldTween<&ProceduralImage::tipSize>(image, range.x, range.y);
}
TweenDescriptor& TweenExtImage::TweenTipRadius(ProceduralImage& image, float to) {
    return FieldTween<&ProceduralImage::tipRadius>(image, image.tipRadius, to);
}
TweenDescriptor& TweenExtImage::TweenTipRadius(ProceduralImage& image, Vec2 range) {
    return FieldTween<&ProceduralImage::tipRadius>(image, range.x, range.y);
}
TweenDescriptor& TweenExtImage::TweenOffset(ProceduralImage& image, float to) {
    return FieldTween<&ProceduralImage::offset>(image, image.offset, to);
}
TweenDescriptor& TweenExtImage::TweenOffset(ProceduralImage& image, Vec2 range) {
    return FieldTween<&ProceduralImage::offset>(image, range.x, range.y);
}
TweenDescriptor& TweenExtImage::TweenRotation(ProceduralImage& image, float to) {
    return FieldTween<&ProceduralImage::rotation>(image, image.rotation, to);
}
TweenDescriptor& TweenExtImage::TweenRotation(ProceduralImage& image, Vec2 range) {
    return FieldTween<&ProceduralImage::rotation>(image, range.x, range.y);
}
TweenDescriptor& TweenExtImage::TweenRadius(ProceduralImage& image, float to) {
    return FieldTween<&ProceduralImage::radius>(image, image.radius, to);
}
TweenDescriptor& TweenExtImage::TweenRadius(ProceduralImage& image, Vec2 range) {
    return FieldTween<&ProceduralImage::radius>(image, range.x, range.y);
}
TweenDescriptor& TweenExtImage::TweenInset(ProceduralImage& image, float to) {
    return FieldTween<&ProceduralImage::inset>(image, image.inset, to);
}
TweenDescriptor& TweenExtImage::TweenInset(ProceduralImage& image, Vec2 range) {
    return FieldTween<&ProceduralImage::inset>(image, range.x, range.y);
}

TweenDescriptor& TweenExtImage::TweenSideCount(ProceduralImage& image, float to) {
    return TweenSideCount(image, Vec2{static_cast<float>(image.sideCount), to});
}
TweenDescriptor& TweenExtImage::TweenSideCount(ProceduralImage& image, Vec2 range) {
    return detail::FloatTween(image, range.x, range.y, [](ProceduralImage& i, float count) {
        // NaN goes to the fewest sides; the cap only keeps the cast to int defined.
        const float rounded = std::round(count);
        i.sideCount = rounded >= 3 ? static_cast<int>(std::min(rounded, 1e6f)) : 3;
    });
}

TweenDescriptor& TweenExtImage::TweenFill(ProceduralImage& image, float to) {
    return TweenExtUI::TweenFill(image, Vec2{image.FillAmount(), to});
}
TweenDescriptor& TweenExtImage::TweenFill(ProceduralImage& image, Vec2 range) {
    return TweenExtUI::TweenFill(image, range);
}

}  // namespace sw::tween
