#include "game/economy/LevelDoor.h"

#include <fmt/format.h>

#include "game/flow/IdleConst.h"
#include "game/flow/IdleGameManager.h"
#include "lib/camera/ScreenShake.h"
#include "tween/TweenExt.h"

namespace sw::game {

using tween::GameEvent;
using tween::TweenExt;

void LevelDoor::Start() {
    UpdateInfoBubble();
}

void LevelDoor::OnPlayerUpgradeEnter(platform::Collider& /*other*/) {
    StartZoneLoop(resDispatchTween, PAYMENT_PERIOD, [this] { PaymentTick(); });
}

void LevelDoor::OnPlayerUpgradeExit(platform::Collider& /*other*/) {
    resDispatchTween.Cancel();
}

void LevelDoor::PaymentTick() {
    if (PayOneCoinTowardUpgrade()) {
        UpdateInfoBubble();
        // The last coin is saved by the level's completion, which deletes the door's record.
        if (mainData.upgradeReqAmount > 0) SaveOwnershipChange(SaveReason::Payment);
    }
    // Tested on every tick, not only after a coin: a door stored owing nothing (saved during the
    // exit of a run that was then cut short) would otherwise hold the player in the level for good.
    CheckLevelComplete();
}

void LevelDoor::CheckLevelComplete() {
    if (mainData.upgradeReqAmount > 0 || levelCompleted_) return;
    resDispatchTween.Cancel();
    // Set before the broadcast, so that nothing a listener does can start a second one.
    levelCompleted_ = true;
    lib::ScreenShake::HeavyShake();
    IdleGameManager::CompleteLevel(*this);
}

void LevelDoor::OnPlayerInfoEnter(platform::Collider& /*other*/) {
    if (InfoBubble* bubble = infoBubble.Get()) bubble->ToLargeSize();
}

void LevelDoor::OnPlayerInfoExit(platform::Collider& /*other*/) {
    if (InfoBubble* bubble = infoBubble.Get()) bubble->ToSmallSize();
}

void LevelDoor::UpdateInfoBubble() {
    if (InfoBubble* bubble = infoBubble.Get())
        bubble->SetString1(fmt::format("{} {}", mainData.upgradeReqAmount, IdleConst::CoinIcon()));
}

}  // namespace sw::game
