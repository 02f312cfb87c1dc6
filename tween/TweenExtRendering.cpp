/*
 * Tweens a post-processing volume's weight; the single-target form becomes a range from the
 * current weight, and each update writes through SetWeight rather than to a field.
 */
#include "tween/TweenExtRendering.h"

#include "tween/PropertyTween.h"

namespace sw::tween {

using platform::PostProcessVolume;

TweenDescriptor& TweenExtRendering::TweenWeight(PostProcessVolume& volume, float to) {
    return TweenWeight(volume, Vec2{volume.Weight(), to});
}

TweenDescriptor& TweenExtRendering::TweenWeight(PostProcessVolume& volume, Vec2 range) {
    return detail::FloatTween(volume, range.x, range.y,
                              [](PostProcessVolume& v, float weight) { v.SetWeight(weight); });
}

}  // namespace sw::tween
