#pragma once
// The layout of a user-interface element: where it sits relative to its anchors and how much
// bigger or smaller than them it is. Its rotation and scale are those of the object's transform.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::platform {

class UIRect : public Component {
  public:
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    // Anchors and pivot in fractions of the parent's rectangle (0, 0 bottom-left).
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};

    static void Reflect(TypeBuilder<UIRect>& t) {
        t.Field("anchoredPosition", &UIRect::anchoredPosition)
            .Field("sizeDelta", &UIRect::sizeDelta)
            .Field("anchorMin", &UIRect::anchorMin)
            .Field("anchorMax", &UIRect::anchorMax)
            .Field("pivot", &UIRect::pivot);
    }
};

}  // namespace sw::platform
