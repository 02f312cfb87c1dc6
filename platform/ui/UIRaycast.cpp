#include "platform/ui/UIRaycast.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/ui/UIGraphic.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIScreenRect.h"

namespace sw::platform {

std::vector<UIGraphic*> RaycastUI(const World& world, const Vec2& screenPoint) {
    std::vector<UIGraphic*> hits;
    for (UIGraphic* graphic : world.FindObjectsOfType<UIGraphic>()) {
        if (!graphic->raycastTarget) continue;
        const UIRect* rect = graphic->GetSceneObject().GetComponent<UIRect>();
        if (rect && ScreenRectOf(*rect).Contains(screenPoint)) hits.push_back(graphic);
    }
    // Objects are drawn in hierarchy order, so a later one covers an earlier one.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

}  // namespace sw::platform
