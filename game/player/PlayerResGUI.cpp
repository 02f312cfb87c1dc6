#include "game/player/PlayerResGUI.h"

#include <fmt/format.h>

#include "game/flow/IdleConst.h"
#include "game/player/PlayerRes.h"
#include "tween/TweenExt.h"

namespace sw::game {

using tween::GameEvent;
using tween::TweenExt;

std::string PlayerResGUI::LabelText() {
    // The spaces around the line breaks belong to the label's layout: keep the text as it is.
    return fmt::format(
        "{} {}\n {} {}\n {} {} \n {} {}", PlayerRes::GetRes(ResourceType::Coin), IdleConst::CoinIcon(),
        PlayerRes::GetRes(ResourceType::RawSugar), IdleConst::GetResIcon(ResourceType::RawSugar),
        PlayerRes::GetRes(ResourceType::Lolipop01), IdleConst::GetResIcon(ResourceType::Lolipop01),
        PlayerRes::GetRes(ResourceType::Donut01), IdleConst::GetResIcon(ResourceType::Donut01));
}

void PlayerResGUI::UpdateLabel() {
    if (platform::UIText* label = mainLabel.Get()) label->text = LabelText();
}

void PlayerResGUI::Awake() {
    const platform::Ref<PlayerResGUI> self(*this);
    TweenExt::Add(*this, GameEvent::PlayerResUpdate, [self] {
        if (PlayerResGUI* gui = self.Get()) gui->UpdateLabel();
    });
}

void PlayerResGUI::Start() {
    UpdateLabel();
}

}  // namespace sw::game
