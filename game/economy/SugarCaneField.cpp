/*
 * Runs the field's upgrade zone and its info bubble. Entering the zone starts a loop whose ticks
 * each pay a coin, refresh the bubble, level up once nothing is owed, and then save.
 */
#include "game/economy/SugarCaneField.h"

#include "game/economy/FacilityLook.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "tween/TweenExt.h"

namespace sw::game {

using platform::Collider;
using tween::TweenExt;

void SugarCaneField::Start() {
    UpdateUpgradeInfoBubble();
    CheckShowUpgradeBubble();
}

// ---- Upgrade: coins from the carried stack into the field, one a tick.

void SugarCaneField::OnPlayerUpgradeEnter(Collider& /*other*/) {
    if (isMaxLevel()) return;
    StartZoneLoop(upgradeResTween, UPGRADE_PERIOD, [this] { UpgradeTick(); });
}

void SugarCaneField::OnPlayerUpgradeExit(Collider& /*other*/) {
    upgradeResTween.Cancel();
}

void SugarCaneField::UpgradeTick() {
    // Taken before the payment because CheckUpgraded may raise the level, and the save is told
    // which level the coin was paid at.
    const std::int32_t levelBefore = mainData.level;
    if (!PayOneCoinTowardUpgrade()) return;
    UpdateUpgradeInfoBubble();
    CheckUpgraded();
    SaveUpgradePayment(levelBefore);
}

void SugarCaneField::CheckUpgraded() {
    if (mainData.upgradeReqAmount > 0) return;
    // Ended before the level is gained, so coins for the next level flow only after the player
    // enters the zone again.
    upgradeResTween.Cancel();
    UpgradeFacility();
}

void SugarCaneField::UpgradeFacility() {
    if (isMaxLevel()) return;
    // Comes first: both bubble updates read the record and the level it changes.
    GainLevel();
    UpdateUpgradeInfoBubble();
    CheckShowUpgradeBubble();
    AnnounceLevelGained();
}

// ---- Info bubble.

void SugarCaneField::OnPlayerInfoEnter(Collider& /*other*/) {
    if (InfoBubble* bubble = infoBubble.Get()) bubble->ToLargeSize();
}

void SugarCaneField::OnPlayerInfoExit(Collider& /*other*/) {
    if (InfoBubble* bubble = infoBubble.Get()) bubble->ToSmallSize();
}

void SugarCaneField::UpdateUpgradeInfoBubble() {
    ShowUpgradeCost(infoBubble.Get(), mainData);
}

void SugarCaneField::CheckShowUpgradeBubble() {
    if (InfoBubble* bubble = infoBubble.Get()) bubble->GetSceneObject().SetActive(!isMaxLevel());
}

}  // namespace sw::game
