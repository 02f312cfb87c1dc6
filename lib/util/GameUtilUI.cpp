// GameUtil: user-interface rectangles on the screen and the pointer over them.

#include "lib/util/GameUtil.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/ui/UIRaycast.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIScreenRect.h"

namespace sw::lib {

// Reads the size through RectSize, whereas SetWidth writes the sizeDelta field.
float GameUtil::GetWidth(const platform::UIRect& rectTransform) {
    return platform::RectSize(rectTransform).x;
}
float GameUtil::GetHeight(const platform::UIRect& rectTransform) {
    return platform::RectSize(rectTransform).y;
}

// Changes the horizontal part alone; the height stays as it was.
void GameUtil::SetWidth(platform::UIRect& rectTransform, float width) {
    rectTransform.sizeDelta.x = width;
}
void GameUtil::SetHeight(platform::UIRect& rectTransform, float height) {
    rectTransform.sizeDelta.y = height;
}

// The point must be in the same screen coordinates as the rectangle from ScreenRectOf.
bool GameUtil::ContainPoint(const platform::UIRect& rect, const Vec2& pos) {
    return platform::ScreenRectOf(rect).Contains(pos);
}

// Tests geometry alone: an element drawn on top of the rectangle doesn't change the answer, unlike
// a UI raycast.
bool GameUtil::ContainMousePos(const platform::UIRect& rect) {
    return ContainPoint(rect, platform::Input::MousePosition());
}

// True as soon as the raycast at the pointer returns one hit, whichever element it is.
bool GameUtil::IsPointerOverUI() {
    return !platform::RaycastUI(platform::World::Current(), platform::Input::MousePosition()).empty();
}

}  // namespace sw::lib
