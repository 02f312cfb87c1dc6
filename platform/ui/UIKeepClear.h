#pragma once
// Marks a user-interface rectangle (the HUD's bar, a toggle) that labels in the world keep clear
// of: a sign whose picture on the screen would fall under it fades out until it is clear again.
// It only marks; the signs do the looking (they ask for the marked rectangles of their world).

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIScreenRect.h"

namespace sw::platform {

class World;

class UIKeepClear final : public Behaviour {
  public:
    // The marked rectangles of `world` now, in screen pixels (enabled, with a UIRect).
    [[nodiscard]] static std::vector<ScreenRect> Rects(const World& world);

    static void Reflect(TypeBuilder<UIKeepClear>&) {}

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    [[nodiscard]] static std::vector<UIKeepClear*>& Enabled();
};

}  // namespace sw::platform
