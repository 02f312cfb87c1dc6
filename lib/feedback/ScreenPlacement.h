#pragma once
// Puts a user-interface rectangle's pivot on a screen point (pixels, origin bottom-left), whatever
// its anchors, its container and their scales: what name tags and the on-screen finger need to
// sit on a projected or pointed-at spot.

#include "platform/core/Math.h"

namespace sw::platform {
class UIRect;
}

namespace sw::lib {

// Where the rectangle's pivot is on the screen now. A mirrored rectangle (a negative scale or
// size) reads as its unmirrored twin.
[[nodiscard]] platform::Vec2 PivotOnScreen(const platform::UIRect& rect);

// Moves the rectangle (its anchored position) so that its pivot lands on `screenPoint`. A
// container scaled to nothing on an axis leaves that axis alone: no position would do.
void MovePivotTo(platform::UIRect& rect, const platform::Vec2& screenPoint);

}  // namespace sw::lib
