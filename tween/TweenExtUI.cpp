/*
 * Builds tweens that write one image's colour or fill; the alpha forms reuse the colour tween,
 * aiming at the current colour with another alpha.
 */
#include "tween/TweenExtUI.h"

#include "tween/PropertyTween.h"

namespace sw::tween {

using platform::UIImage;

TweenDescriptor& TweenExtUI::TweenColor(UIImage& image, const Color& to) {
    return detail::ColorFieldTween<&UIImage::color>(image, image.color, to);
}

TweenDescriptor& TweenExtUI::TweenAlpha(UIImage& image, float to) {
    return TweenColor(image, detail::WithAlpha(image.color, to));
}

TweenDescriptor& TweenExtUI::TweenAlpha(UIImage& image, Vec2 range) {
    // The inner call targets range.y; only the start is then replaced, so Vec2{1, 0} fades from 1
    // to 0.
    return TweenExt::setFromAlpha(TweenAlpha(image, range.y), range.x);
}

TweenDescriptor& TweenExtUI::TweenFill(UIImage& image, Vec2 range) {
    return detail::FloatTween(image, range.x, range.y,
                              [](UIImage& i, float amount) { i.SetFillAmount(amount); })
        .SetDuration(detail::FILL_TWEEN_TIME);
}

}  // namespace sw::tween
