#pragma once
// Fades a whole user-interface subtree at once: its alpha multiplies every graphic below it.

#include "platform/core/Component.h"

namespace sw::platform {

class UIGroup : public Component {
  public:
    float alpha = 1;
};

}  // namespace sw::platform
