/*
 * Start brings the record up to date for the time away first, and the steps after it read the
 * settled figures: the timer its cycle, the piles their amounts, the bubble and skin their level.
 * From then on the timer calls the subclass's OnResourceUpdate, while the small helpers redraw
 * bubble and skin from `mainData` whenever they are called.
 */
#include "game/economy/ProducingFC.h"

#include "game/economy/FacilityLook.h"
#include "game/flow/WelcomeBack.h"
#include "tween/TweenExt.h"

namespace sw::game {

using tween::TweenExt;

void ProducingFC::Start() {
    WelcomeBack::Note(MadeKind(), mainData.UpdateByOfflineTime().deltaProductAmount);
    started_ = true;
    ScheduleProductionTimer();
    // InitRes adds to what a pile already holds, so filling the piles a second time would show the
    // stock twice. Either pile may be unset.
    if (ResourcePile* pile = rawMatPile.Get()) {
        pile->SetMaxAmount(mainData.rawMatAmountMax);
        pile->InitRes(mainData.rawMatAmount);
    }
    if (ResourcePile* pile = productPile.Get()) {
        pile->SetMaxAmount(mainData.productAmountMax);
        pile->InitRes(mainData.productAmount);
    }
    UpdateUpgradeInfoBubble();
    CheckShowUpgradeBubble();
    UpdateSkin();
}

void ProducingFC::ScheduleProductionTimer() {
    // Production goes on at the same pace whatever the game's time scale does.
    TweenExt::setTweenId(TweenExt::Every(*this, mainData.productionCycle, [this] { OnResourceUpdate(); })
                             .SetIgnoreTimeScale(true),
                         timerTween);
}

void ProducingFC::OnPlayerInfoEnter(platform::Collider& /*other*/) {
    if (InfoBubble* bubble = infoBubble.Get()) bubble->ToLargeSize();
}

void ProducingFC::OnPlayerInfoExit(platform::Collider& /*other*/) {
    if (InfoBubble* bubble = infoBubble.Get()) bubble->ToSmallSize();
}

platform::SceneObject* ProducingFC::CurrentSkin() const {
    return SkinOfLevel(skins, mainData.level);
}

void ProducingFC::UpdateSkin() {
    ShowSkinOfLevel(skins, mainData.level);
}

void ProducingFC::UpdateUpgradeInfoBubble() {
    ShowUpgradeCost(infoBubble.Get(), mainData);
}

void ProducingFC::CheckShowUpgradeBubble() {
    // The last level has no next cost to show, so the bubble's whole object is switched off.
    if (InfoBubble* bubble = infoBubble.Get()) bubble->GetSceneObject().SetActive(!isMaxLevel());
}

}  // namespace sw::game
