#pragma once
// A user-interface text: a graphic that shows a string.

#include <string>

#include "platform/ui/UIGraphic.h"

namespace sw::platform {

class UIText : public UIGraphic {
  public:
    std::string text;
};

}  // namespace sw::platform
