/*
 * Sells products from a stand to a queue of customers and piles up the coins. Each production tick
 * settles one cycle on the record, then SendProducts plays it out item by item. The player's zones
 * fill the stand, empty the coin pile and buy levels, one item a tick. Collecting and upgrading
 * share the handle resDispatchTween, while donating has its own.
 */
#include "game/economy/MarketFC.h"

#include "game/economy/GainLabel.h"
#include "game/economy/ProductModel.h"
#include "game/flow/GameSounds.h"
#include "game/flow/IdleConst.h"
#include "game/flow/WelcomeBack.h"
#include "game/player/PlayerRes.h"
#include "game/player/PlayerResourceStack.h"
#include "game/player/ResourceObject.h"
#include "platform/core/World.h"
#include "tween/TweenExt.h"

namespace sw::game {

using platform::Collider;
using tween::TweenExt;

void MarketFC::OnResourceUpdate() {
    // The cycle is booked before any item moves; SendProducts only shows it and leaves the amounts
    // alone.
    const ProductionCycleData cycle = mainData.UpdateByCycle(1);
    if (cycle.cycleCount > 0) SendProducts(cycle.deltaRawMatAmount);
}

void MarketFC::SendProducts(int count) {
    const ProductModel* model = IdleConst::GetResProductModel(resTypes);
    // A kind without a product model still sells, with HoldingType::None as the requested holder.
    const HoldingType holding = model ? model->type : HoldingType::None;
    CustomerLineup* queue = lineup.Get();
    ResourcePile* stand = rawMatPile.Get();
    ResourcePile* coins = productPile.Get();
    if (!queue || !stand || !coins) return;

    for (int i = 0; i < count; ++i) {
        // Fetched anew for each product, because every sale ends by moving the queue forward.
        platform::Transform* target = queue->GetFirstCustomerHolder(holding);
        if (!target) return;  // a queue without customers cannot be served
        stand->SendProduct(*target);
        GainLabel::Show(target->Position(), ResourceType::Coin, mainData.productAmountPerCycle);
        queue->MoveForward();
        GameSounds::Play(GameSound::Sell);
        for (int c = 0; c < mainData.productAmountPerCycle; ++c) {
            // Born in the customer's hands, the coins fly from there into the pile.
            if (ResourceObject* coin = ResourceObject::Spawn(ResourceType::Coin, *target))
                coins->ReceiveRes(*coin);
        }
    }
}

// ---- Donate: products from the carried stack onto the stand.

void MarketFC::OnPlayerDonateEnter(Collider& /*other*/) {
    StartZoneLoop(resDonateTween, DONATE_PERIOD, [this] { DonateTick(); });
}

void MarketFC::OnPlayerDonateExit(Collider& /*other*/) {
    resDonateTween.Cancel();
}

void MarketFC::DonateTick() {
    ResourcePile* stand = rawMatPile.Get();
    PlayerResourceStack* stack = PlayerResourceStack::instance.Get();
    if (!stand || !stack || stand->isFull() || PlayerRes::GetRes(resTypes) <= 0) return;
    ResourceObject* product = stack->GetLastRes(resTypes);
    if (!product) return;
    stack->DonateRes(*product);
    stand->ReceiveRes(*product);
    // Taken from the stand's own count, so the record follows what the stand really holds.
    mainData.rawMatAmount = stand->count();
    SaveOwnershipChange(SaveReason::Donate);
}

// ---- Collect: coins from the coin pile onto the carried stack.

void MarketFC::OnPlayerCollectEnter(Collider& /*other*/) {
    StartZoneLoop(resDispatchTween, COLLECT_PERIOD, [this] { CollectTick(); });
}

void MarketFC::OnPlayerCollectExit(Collider& /*other*/) {
    resDispatchTween.Cancel();
}

void MarketFC::CollectTick() {
    ResourcePile* coins = productPile.Get();
    const PlayerResourceStack* stack = PlayerResourceStack::instance.Get();
    if (!coins || !stack || stack->IsFull() || mainData.productAmount <= 0) return;
    const std::int32_t before = coins->count();
    coins->SendToPlayer();
    // Counted only when a coin really left, so that the record never runs ahead of the pile.
    if (coins->count() >= before) return;
    mainData.productAmount -= 1;
    SaveTimeStamp();
    SaveOwnershipChange(SaveReason::Collect);
}

// ---- Upgrade: coins from the carried stack into the market, one a tick.

void MarketFC::OnPlayerUpgradeEnter(Collider& /*other*/) {
    // At the last level there is nothing to buy, so no payment loop starts.
    if (isMaxLevel()) return;
    StartZoneLoop(resDispatchTween, UPGRADE_PERIOD, [this] { UpgradeTick(); });
}

void MarketFC::OnPlayerUpgradeExit(Collider& /*other*/) {
    resDispatchTween.Cancel();
}

void MarketFC::UpgradeTick() {
    // Remembered for the save below, as the coin just paid may complete the price and raise the
    // level.
    const std::int32_t levelBefore = mainData.level;
    if (!PayOneCoinTowardUpgrade()) return;
    UpdateUpgradeInfoBubble();
    CheckUpgraded();
    SaveUpgradePayment(levelBefore);
}

void MarketFC::CheckUpgraded() {
    // The amount is what is still owed: at 3, two paid ticks return here and the third goes on to
    // the upgrade within the same tick.
    if (mainData.upgradeReqAmount > 0) return;
    resDispatchTween.Cancel();
    UpgradeFacility();
}

void MarketFC::UpgradeFacility() {
    if (isMaxLevel()) return;
    GainLevel();
    // Both limits are read from the record, so GainLevel must have loaded the new row first.
    if (ResourcePile* stand = rawMatPile.Get()) stand->SetMaxAmount(mainData.rawMatAmountMax);
    if (ResourcePile* coins = productPile.Get()) coins->SetMaxAmount(mainData.productAmountMax);
    ScheduleProductionTimer();
    UpdateSkin();
    UpdateUpgradeInfoBubble();
    CheckShowUpgradeBubble();
    PlayUpgradeEffect();
    AnnounceLevelGained();
}

void MarketFC::UnlockAtFirstTime() {
    // Set before the effect, whose pulse is relative to the scale the skin has at that moment.
    if (platform::SceneObject* skin = CurrentSkin()) skin->GetTransform().SetLocalScale({1, 1, 1});
    PlayUpgradeEffect();
}

// Serves both the first unlock and a gained level. UpgradeFacility calls it after UpdateSkin, so
// that the pulse plays on a skin already brought up to date.
void MarketFC::PlayUpgradeEffect() {
    if (platform::ParticleEffect* effect = upgradeVFX.Get()) effect->Play();
    if (platform::SceneObject* skin = CurrentSkin()) {
        TweenExt::TweenScaleBy(skin->GetTransform(), PULSE_SCALE, PULSE_TIME)
            .SetEase(platform::TweenEase::OutExpo)
            .SetLoopPingPong(1);
    }
}

}  // namespace sw::game
