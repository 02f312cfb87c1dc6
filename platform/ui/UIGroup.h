#pragma once
// Fades a whole user-interface subtree at once: its alpha multiplies every graphic below it.

#include "platform/core/Component.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::platform {

class UIGroup : public Component {
  public:
    float alpha = 1;

    static void Reflect(TypeBuilder<UIGroup>& t) { t.Field("alpha", &UIGroup::alpha); }
};

}  // namespace sw::platform
