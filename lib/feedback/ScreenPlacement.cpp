#include "lib/feedback/ScreenPlacement.h"

#include "platform/ui/UIRect.h"
#include "platform/ui/UIScreenRect.h"

namespace sw::lib {

platform::Vec2 PivotOnScreen(const platform::UIRect& rect) {
    const platform::ScreenRect onScreen = platform::ScreenRectOf(rect);
    return onScreen.min + rect.pivot * onScreen.Size();
}

void MovePivotTo(platform::UIRect& rect, const platform::Vec2& screenPoint) {
    // The pivot moves linearly with the anchored position, by the container's scale per unit, so
    // one probe a unit away measures that scale without walking the layout rules again.
    const platform::Vec2 start = rect.anchoredPosition;
    const platform::Vec2 here = PivotOnScreen(rect);
    rect.anchoredPosition = start + platform::Vec2{1, 1};
    const platform::Vec2 perUnit = PivotOnScreen(rect) - here;
    platform::Vec2 moved = start;
    for (int axis = 0; axis < 2; ++axis)
        if (perUnit[axis] != 0) moved[axis] += (screenPoint[axis] - here[axis]) / perUnit[axis];
    rect.anchoredPosition = moved;
}

}  // namespace sw::lib
