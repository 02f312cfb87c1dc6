/*
 * Starts colour tweens that write the `color` field of one world or interface text. The public
 * overloads forward to two templates, so both text classes share one path. A fade is a colour
 * tween too, keeping the red, green and blue read at the call.
 */
#include "tween/TweenExtText.h"

#include "tween/PropertyTween.h"

namespace sw::tween {

using platform::UIText;
using platform::WorldText;

namespace {

// Both texts keep their colour in `color`.
template <typename Text>
TweenDescriptor& TextColor(Text& text, const Color& to) {
    return detail::ColorFieldTween<&Text::color>(text, text.color, to);
}

template <typename Text>
TweenDescriptor& TextAlpha(Text& text, Vec2 range) {
    // With alpha 0.5 and range {0, 1}, the tween is made as 0.5 to 1, then its start becomes 0.
    return TweenExt::setFromAlpha(TextColor(text, detail::WithAlpha(text.color, range.y)), range.x);
}

}  // namespace

TweenDescriptor& TweenExtText::TweenColor(WorldText& text, const Color& to) {
    return TextColor(text, to);
}
TweenDescriptor& TweenExtText::TweenAlpha(WorldText& text, float to) {
    return TweenColor(text, detail::WithAlpha(text.color, to));
}
TweenDescriptor& TweenExtText::TweenAlpha(WorldText& text, Vec2 range) {
    return TextAlpha(text, range);
}

TweenDescriptor& TweenExtText::TweenColor(UIText& text, const Color& to) {
    return TextColor(text, to);
}
TweenDescriptor& TweenExtText::TweenAlpha(UIText& text, float to) {
    return TweenColor(text, detail::WithAlpha(text.color, to));
}
TweenDescriptor& TweenExtText::TweenAlpha(UIText& text, Vec2 range) {
    return TextAlpha(text, range);
}

}  // namespace sw::tween
