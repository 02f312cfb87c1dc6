/*
 * Keeps one list of the enabled marks, joined in OnEnable and left in OnDisable, and works out the
 * screen rectangles of one world's marks afresh at each request.
 */
#include "platform/ui/UIKeepClear.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/UIRect.h"

namespace sw::platform {

std::vector<UIKeepClear*>& UIKeepClear::Enabled() {
    static std::vector<UIKeepClear*> marks;  // main thread only, like the rest of the engine
    return marks;
}

void UIKeepClear::OnEnable() {
    Enabled().push_back(this);
}

void UIKeepClear::OnDisable() {
    std::erase(Enabled(), this);
}

std::vector<ScreenRect> UIKeepClear::Rects(const World& world) {
    std::vector<ScreenRect> rects;
    for (const UIKeepClear* mark : Enabled()) {
        // The list holds the marks of whatever worlds exist, so others are skipped.
        if (&mark->GetWorld() != &world) continue;
        if (const UIRect* rect = mark->GetSceneObject().GetComponent<UIRect>())
            rects.push_back(ScreenRectOf(*rect));
    }
    return rects;
}

}  // namespace sw::platform
