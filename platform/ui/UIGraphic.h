#pragma once
// Something drawn in the user interface with a colour (images, texts); its alpha fades it.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sw::platform {

class UIGraphic : public Component {
  public:
    Color color{1, 1, 1, 1};
};

}  // namespace sw::platform
