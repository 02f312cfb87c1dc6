#pragma once
// Something drawn in the user interface with a colour (images, texts); its alpha fades it.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::platform {

class UIGraphic : public Component {
  public:
    Color color{1, 1, 1, 1};
    // Whether pointer presses on it count as hitting the user interface.
    bool raycastTarget = true;

    static void Reflect(TypeBuilder<UIGraphic>& t) {
        t.Field("color", &UIGraphic::color).Field("raycastTarget", &UIGraphic::raycastTarget);
    }
};

}  // namespace sw::platform
