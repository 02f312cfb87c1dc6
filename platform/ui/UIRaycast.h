#pragma once
// Which user-interface graphics lie under a screen point: the graphics that take pointer presses
// (`raycastTarget`), on active objects with a UIRect whose screen rectangle contains the point.
// This is what tells a press on a button from a press on the world behind it.

#include <vector>

#include "platform/core/Math.h"

namespace sw::platform {

class UIGraphic;
class World;

// The hits, the one drawn last (on top) first. Screen points are pixels from the bottom-left.
[[nodiscard]] std::vector<UIGraphic*> RaycastUI(const World& world, const Vec2& screenPoint);

}  // namespace sw::platform
