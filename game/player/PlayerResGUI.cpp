/*
 * Keeps the on-screen wallet in step with the counts and fits its chips to the screen.
 * PlayerResUpdate events and both start-up steps lead to UpdateLabel, which pushes the counts into
 * the label and chips and calls LayOut when places may have shifted. Update calls LayOut alone
 * when the screen width differs from laidOutWidth_, the width last laid out for.
 */
#include "game/player/PlayerResGUI.h"

#include <fmt/format.h>

#include <algorithm>

#include "game/flow/IdleConst.h"
#include "game/player/ChipRows.h"
#include "game/player/PlayerRes.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/UIRect.h"
#include "tween/TweenExt.h"

namespace sw::game {

using tween::GameEvent;
using tween::TweenExt;

namespace {

// Presence in the map decides, not the amount: a kind at 0 keeps its chip, and without a wallet
// every chip hides.
bool Tracked(ResourceType kind) {
    const PlayerRes* wallet = PlayerRes::instance.Get();
    return wallet && wallet->saveResources.contains(kind);
}

}  // namespace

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
    bool widthsChanged = false;
    for (const platform::Ref<WalletChip>& ref : chips) {
        WalletChip* chip = ref.Get();
        if (!chip) continue;
        const bool shown = Tracked(chip->resType);
        if (chip->GetSceneObject().IsActiveSelf() != shown) {
            chip->GetSceneObject().SetActive(shown);
            widthsChanged = true;
        }
        const float before = chip->Width();
        chip->ShowCount(PlayerRes::GetRes(chip->resType), started_);
        widthsChanged = widthsChanged || chip->Width() != before;
    }
    // A new count that alters no chip's width or visibility moves nothing, so the layout is
    // skipped. Until Start has run it is done regardless.
    if (widthsChanged || !started_) LayOut();
}

void PlayerResGUI::LayOut() {
    auto* panel = GetSceneObject().GetComponent<platform::UIRect>();
    if (!panel) return;
    std::vector<WalletChip*> shown;
    std::vector<float> widths;
    float rowHeight = 0;
    for (const platform::Ref<WalletChip>& ref : chips) {
        WalletChip* chip = ref.Get();
        if (!chip || !chip->GetSceneObject().IsActiveSelf()) continue;
        // The placing loop below uses the rect without a null test, so a chip lacking one must
        // drop out here, before either list grows.
        const auto* rect = chip->GetSceneObject().GetComponent<platform::UIRect>();
        if (!rect) continue;
        shown.push_back(chip);
        widths.push_back(chip->Width());
        rowHeight = std::max(rowHeight, rect->sizeDelta.y);
    }
    const int screenWidth = GetWorld().GetInput().ScreenWidth();
    laidOutWidth_ = screenWidth;
    // The panel's left edge stands its anchored x from the screen's left.
    const float maxWidth =
        static_cast<float>(screenWidth) - panel->anchoredPosition.x - rightMargin - 2 * padding;
    // On a 1080 pixel wide screen, with the panel at x 20 and the default margin and padding,
    // maxWidth is 1080 - 20 - 230 - 28 = 802.
    const ChipRows rows = LayOutChipRows(widths, maxWidth, rowHeight, gap);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        auto* rect = shown[i]->GetSceneObject().GetComponent<platform::UIRect>();
        // Anchors and pivot at the top left make positions count from the panel's corner, with y
        // negative downwards: offset (100, 50) with padding 14 becomes (114, -64).
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
        rect->anchoredPosition = {padding + rows.offsets[i].x, -(padding + rows.offsets[i].y)};
        rect->sizeDelta.x = widths[i];
    }
    panel->sizeDelta = {rows.size.x + 2 * padding, rows.size.y + 2 * padding};
}

void PlayerResGUI::Awake() {
    const platform::Ref<PlayerResGUI> self(*this);
    TweenExt::Add(*this, GameEvent::PlayerResUpdate, [self] {
        if (PlayerResGUI* gui = self.Get()) gui->UpdateLabel();
    });
    // A loaded scene is drawn once before its first frame's updates: the wallet, registered earlier
    // in the level's start-up, is shown from that first picture on.
    if (PlayerRes::instance.IsAlive()) UpdateLabel();
}

void PlayerResGUI::Start() {
    UpdateLabel();
    started_ = true;
}

void PlayerResGUI::Update() {
    if (GetWorld().GetInput().ScreenWidth() != laidOutWidth_) LayOut();
}

}  // namespace sw::game
