#pragma once
// Tween shortcuts for a user-interface image: colour tweens of its colour and a float tween of its
// fill, bound to the image's scene object (1 s until the caller sets a duration).
//
// Unlike TweenExt::TweenUIAlpha, which fades the alpha of every graphic on a rectangle, these write
// the one image given, and as colour tweens their start alpha can be replaced with
// TweenExt::setFromAlpha before they start.
//
//   TweenExtUI::TweenAlpha(cover, Vec2{1, 0}).SetDuration(0.5f);  // opaque to clear

#include "platform/ui/UIImage.h"
#include "tween/TweenExt.h"

namespace sw::tween {

class TweenExtUI {
  public:
    TweenExtUI() = delete;

    // From the image's colour at the call.
    static TweenDescriptor& TweenColor(platform::UIImage& image, const Color& to);
    // To the current colour with alpha `to`.
    static TweenDescriptor& TweenAlpha(platform::UIImage& image, float to);
    // As above to the range's second value, starting at its first whatever the image's alpha.
    static TweenDescriptor& TweenAlpha(platform::UIImage& image, Vec2 range);
    // The fill amount from the range's first value to its second.
    static TweenDescriptor& TweenFill(platform::UIImage& image, Vec2 range);
};

}  // namespace sw::tween
