#pragma once
// Simple procedural poses for animated characters that have no skeleton: the renderer moves the
// whole object under an animator by a small offset worked out from the animator's state, so that
// walking, swinging the sickle and carrying read at a glance. The game's logic never sees it
// (transforms, colliders and the stack's slots are untouched).
//
//   walking (bool "IsMoving", or a state whose name holds "Walking"): a bob of two steps a second
//     and a slight sway with each step
//   "Item-Sickle-Use": a twist of the body: wind up, a quick swing through at 0.4 s (the hit), and
//     back by 0.9 s
//   "WalkingProp01" (a product held): a slight lean forward; "WalkingProp02" (lifted): a lean back
//   anything else: breathing (a slow, slight stretch)

#include "platform/core/Math.h"

namespace sw::platform {
class Animator;
}

namespace sw::platform::gl {

// The pose in the animator object's own space (applied before its transform). `time` is the
// world's scaled time, which keeps the bob and the breathing going.
[[nodiscard]] Mat4 AnimatorPose(const Animator& animator, double time);

// The body's twist (degrees about its up axis) `t` seconds into a sickle swing.
[[nodiscard]] float SickleTwist(float t);

}  // namespace sw::platform::gl
