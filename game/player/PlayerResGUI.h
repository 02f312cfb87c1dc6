#pragma once
// The on-screen wallet label: coins, raw sugar, lollipops and donuts, each count followed by its
// kind's icon from the catalogue. It refreshes on every wallet change.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIText.h"

namespace sw::game {

class PlayerResGUI : public platform::Behaviour {
  public:
    platform::Ref<platform::UIText> mainLabel;

    // Rewrites the label from the wallet and the catalogue's icons.
    void UpdateLabel();
    // The label's text for the current wallet.
    [[nodiscard]] static std::string LabelText();

    void Start() override;

    static void Reflect(platform::TypeBuilder<PlayerResGUI>& t) {
        t.Field("mainLabel", &PlayerResGUI::mainLabel);
    }

  protected:
    void Awake() override;
};

}  // namespace sw::game
