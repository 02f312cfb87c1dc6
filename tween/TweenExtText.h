#pragma once
// Tween shortcuts for the colour of a text, in the world or in the user interface: colour tweens
// (1 s until the caller sets a duration) bound to the text's scene object, from the text's colour
// at the call.
//
// Unlike TweenExt::TextAlpha, which fades the alpha of every text on an object, these write the
// one text given, and as colour tweens their start alpha can be replaced with
// TweenExt::setFromAlpha before they start.

#include "platform/render/WorldText.h"
#include "platform/ui/UIText.h"
#include "tween/TweenExt.h"

namespace sw::tween {

class TweenExtText {
  public:
    TweenExtText() = delete;

    static TweenDescriptor& TweenColor(platform::WorldText& text, const Color& to);
    // To the current colour with alpha `to`.
    static TweenDescriptor& TweenAlpha(platform::WorldText& text, float to);
    // As above to the range's second value, starting at its first (setFromAlpha).
    static TweenDescriptor& TweenAlpha(platform::WorldText& text, Vec2 range);

    static TweenDescriptor& TweenColor(platform::UIText& text, const Color& to);
    static TweenDescriptor& TweenAlpha(platform::UIText& text, float to);
    static TweenDescriptor& TweenAlpha(platform::UIText& text, Vec2 range);
};

}  // namespace sw::tween
