#pragma once
// Tween shortcut for a post-processing volume's weight: a float tween (0.5 s until the caller sets
// a duration) bound to the volume's scene object, from the current weight or over a range (two
// floats, from the first to the second). The weight stays within 0..1 whatever the ease.

#include "platform/render/PostProcessVolume.h"
#include "tween/TweenExt.h"

namespace sw::tween {

class TweenExtRendering {
  public:
    TweenExtRendering() = delete;

    static TweenDescriptor& TweenWeight(platform::PostProcessVolume& volume, float to);
    static TweenDescriptor& TweenWeight(platform::PostProcessVolume& volume, Vec2 range);
};

}  // namespace sw::tween
