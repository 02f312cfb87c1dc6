#pragma once
// Where a user-interface rectangle lies on the screen. Every canvas is an overlay: a rectangle's
// container is the nearest UIRect above it, or the whole screen (pixels, origin bottom-left) when
// there is none. Within its container a rectangle spans its anchors plus its size delta, and its
// pivot sits at the anchored position from the pivot's point of the anchors. The local scale of
// each rectangle's transform scales it, and what it contains, about its pivot; rotations are not
// taken into account.

#include "platform/core/Math.h"

namespace sw::platform {

class UIRect;

struct ScreenRect {
    Vec2 min{0, 0};
    Vec2 max{0, 0};

    [[nodiscard]] Vec2 Size() const { return max - min; }
    // Edges included.
    [[nodiscard]] bool Contains(const Vec2& point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
};

// The rectangle's own width and height, before any scale: its anchors' share of its container
// plus its size delta.
[[nodiscard]] Vec2 RectSize(const UIRect& rect);

// The rectangle in screen pixels, of the current screen size.
[[nodiscard]] ScreenRect ScreenRectOf(const UIRect& rect);

}  // namespace sw::platform
