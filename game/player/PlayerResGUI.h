#pragma once
// The on-screen wallet: a bar of chips at the top of the screen, one per kind the level's wallet
// tracks (a chip whose kind the wallet does not track stays hidden), each an icon with a count
// that runs to every new value. It refreshes on every wallet change and before the first frame,
// so the first picture of a level already shows the loaded counts.
//
// The chips flow left to right in rows on the bar's panel (the bar's own rectangle, resized to
// hold them), no wider than the screen less `rightMargin`: that room at the top right belongs to
// the sound and haptics buttons. The layout follows the screen's size.
//
// `mainLabel` is optional: where a scene gives one, it gets the plain-text form of four of the
// counts (coins, raw sugar, lollipops, donuts), each followed by its kind's icon text.

#include <string>
#include <vector>

#include "game/player/WalletChip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIText.h"

namespace sw::game {

class PlayerResGUI : public platform::Behaviour {
  public:
    platform::Ref<platform::UIText> mainLabel;
    std::vector<platform::Ref<WalletChip>> chips;
    // Pixels of the screen kept free to the right of the bar.
    float rightMargin = 230;
    // Room between the panel's edge and the chips, and between two chips.
    float padding = 14;
    float gap = 26;

    // Rewrites the label and the chips from the wallet and the catalogue's icons.
    void UpdateLabel();
    // The label's text for the current wallet.
    [[nodiscard]] static std::string LabelText();
    // Places the shown chips and sizes the panel round them.
    void LayOut();

    void Start() override;
    void Update() override;

    static void Reflect(platform::TypeBuilder<PlayerResGUI>& t) {
        t.Field("mainLabel", &PlayerResGUI::mainLabel)
            .Field("chips", &PlayerResGUI::chips)
            .Field("rightMargin", &PlayerResGUI::rightMargin)
            .Field("padding", &PlayerResGUI::padding)
            .Field("gap", &PlayerResGUI::gap);
    }

  protected:
    void Awake() override;

  private:
    bool started_ = false;
    int laidOutWidth_ = -1;  // the screen width of the last layout
};

}  // namespace sw::game
