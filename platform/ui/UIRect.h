#pragma once
// The layout of a user-interface element: where it sits relative to its anchors and how much
// bigger or smaller than them it is. Its rotation and scale are those of the object's transform.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sw::platform {

class UIRect : public Component {
  public:
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
};

}  // namespace sw::platform
