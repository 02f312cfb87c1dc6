/*
 * Plays out the factory's record with real items. A production tick runs one cycle on the record,
 * then sends raw items into the machine and sets products riding to the line's end, where each
 * joins the pile or goes to the waiting player. Donating works the other way round: the item moves
 * first and the record then copies the pile's count. Paying off the price leads from UpgradeTick
 * through CheckUpgraded to UpgradeFactory.
 */
#include "game/economy/FactoryFC.h"

#include <algorithm>
#include <any>

#include "game/player/PlayerRes.h"
#include "game/player/PlayerResourceStack.h"
#include "platform/core/World.h"
#include "tween/TweenExt.h"

namespace sw::game {

using platform::Ref;
using platform::Transform;
using tween::GameEvent;
using tween::TweenExt;

namespace {

bool StackTakes(ResourceType kind) {
    const PlayerResourceStack* stack = PlayerResourceStack::instance.Get();
    return stack && stack->Accepts(kind);
}

}  // namespace

std::int32_t FactoryFC::productsOnLine() const {
    // Counts only the refs that still resolve, since an entry whose product is gone stays listed
    // until the next batch or arrival sweeps it out.
    return static_cast<std::int32_t>(
        std::count_if(lineProducts_.begin(), lineProducts_.end(), [](const auto& p) { return p.Get(); }));
}

// ---- Production

void FactoryFC::OnResourceUpdate() {
    // The record takes the whole batch here, before anything moves, so a product already counts in
    // productAmount while it rides.
    const ProductionCycleData made = mainData.UpdateByCycle(1);
    if (made.cycleCount <= 0) return;
    ConsumeMats(made.deltaRawMatAmount);
    NewProducts(made.deltaProductAmount);
}

void FactoryFC::ConsumeMats(std::int32_t count) {
    ResourcePile* pile = rawMatPile.Get();
    Transform* machine = productionStartPos.Get();
    if (!pile || !machine) return;
    for (std::int32_t i = 0; i < count; ++i)
        pile->SendRes(*machine);
}

void FactoryFC::NewProducts(std::int32_t count) {
    Transform* start = productionStartPos.Get();
    Transform* end = productionEndPos.Get();
    if (!start || !end) return;
    // Finished riders leave the list here rather than on arrival, so it never grows past a batch.
    std::erase_if(lineProducts_, [](const Ref<ResourceObject>& p) { return !p.Get(); });
    // A cycle of 3 s gives a ride of 2.5 s; one of 0.5 s or less gives 0 rather than a negative
    // time.
    const float rideTime = std::max(mainData.productionCycle - LINE_SLACK, 0.0f);
    const Ref<FactoryFC> self(*this);
    for (std::int32_t i = 0; i < count; ++i) {
        ResourceObject* product = ResourceObject::Spawn(productType, *start);
        if (!product) continue;  // the catalogue has logged the missing item
        product->GetTransform().SetParent(nullptr, true);
        lineProducts_.emplace_back(*product);
        const Ref<ResourceObject> rider(*product);
        // The callback runs long after this loop, so it looks up both objects again and does
        // nothing if either is gone.
        TweenExt::TweenPos(product->GetTransform(), end->Position(), rideTime).SetOnComplete([self, rider] {
            FactoryFC* factory = self.Get();
            ResourceObject* item = rider.Get();
            if (factory && item) factory->OnProductArrived(*item);
        });
    }
}

void FactoryFC::OnProductArrived(ResourceObject& product) {
    std::erase_if(lineProducts_,
                  [&product](const Ref<ResourceObject>& p) { return !p.Get() || p.Get() == &product; });
    // A product dropping into the pile changes no amount, as it was counted when its cycle ran.
    // Only one handed to the player lowers productAmount.
    if (!StackTakes(productType) || playerCollectTween.isNotTweening()) {
        if (ResourcePile* pile = productPile.Get()) pile->ReceiveRes(product);
        return;
    }
    // The event carries a plain ResourceObject pointer, so a listener has to any_cast to exactly
    // that type.
    TweenExt::Dispatch(*this, GameEvent::PlayerCollectRes, std::any(&product));
    mainData.productAmount -= 1;
    SaveOwnershipChange(SaveReason::Collect);
}

// ---- Zone loops

void FactoryFC::OnPlayerDonateEnter(platform::Collider& /*other*/) {
    StartZoneLoop(resDonateTween, DONATE_PERIOD, [this] { DonateTick(); });
}

void FactoryFC::OnPlayerDonateExit(platform::Collider& /*other*/) {
    resDonateTween.Cancel();
}

void FactoryFC::DonateTick() {
    ResourcePile* pile = rawMatPile.Get();
    PlayerResourceStack* stack = PlayerResourceStack::instance.Get();
    if (!pile || !stack || pile->isFull() || !PlayerRes::HasRes(consumeType)) return;
    ResourceObject* item = stack->GetLastRes(consumeType);
    if (!item) return;
    stack->DonateRes(*item);
    pile->ReceiveRes(*item);
    // Copied from the pile rather than incremented, so an earlier difference between the two
    // cannot persist.
    mainData.rawMatAmount = pile->count();
    SaveOwnershipChange(SaveReason::Donate);
}

void FactoryFC::OnPlayerCollectEnter(platform::Collider& /*other*/) {
    StartZoneLoop(playerCollectTween, COLLECT_PERIOD, [this] { CollectTick(); });
}

void FactoryFC::OnPlayerCollectExit(platform::Collider& /*other*/) {
    playerCollectTween.Cancel();
}

void FactoryFC::CollectTick() {
    ResourcePile* pile = productPile.Get();
    // productAmount includes riders: with two on the line and an empty pile it reads 2, yet
    // nothing can be taken, hence the separate test of the pile.
    if (!pile || !StackTakes(productType) || mainData.productAmount <= 0 || pile->count() <= 0) return;
    // Counted only when a product really left, so that the record never runs ahead of the pile.
    const std::int32_t before = pile->count();
    pile->SendToPlayer();
    if (pile->count() >= before) return;
    mainData.productAmount -= 1;
    SaveTimeStamp();
    SaveOwnershipChange(SaveReason::Collect);
}

void FactoryFC::OnPlayerUpgradeEnter(platform::Collider& /*other*/) {
    if (isMaxLevel()) return;
    StartZoneLoop(upgradeResTween, UPGRADE_PERIOD, [this] { UpgradeTick(); });
}

void FactoryFC::OnPlayerUpgradeExit(platform::Collider& /*other*/) {
    upgradeResTween.Cancel();
}

void FactoryFC::UpgradeTick() {
    // Kept from before the payment, because CheckUpgraded may raise the level.
    const std::int32_t levelBefore = mainData.level;
    if (!PayOneCoinTowardUpgrade()) return;
    UpdateUpgradeInfoBubble();
    CheckUpgraded();
    SaveUpgradePayment(levelBefore);
}

void FactoryFC::CheckUpgraded() {
    if (mainData.upgradeReqAmount > 0) return;
    // With the loop stopped, paying for the following level takes a new entry into the zone.
    upgradeResTween.Cancel();
    UpgradeFactory();
}

// ---- Levels

void FactoryFC::UpgradeFactory() {
    if (isMaxLevel()) return;
    GainLevel();
    // The maxima come from the row that GainLevel has just read, so both piles are resized after
    // it.
    if (ResourcePile* pile = rawMatPile.Get()) pile->SetMaxAmount(mainData.rawMatAmountMax);
    if (ResourcePile* pile = productPile.Get()) pile->SetMaxAmount(mainData.productAmountMax);
    ScheduleProductionTimer();
    UpdateSkin();
    UpdateUpgradeInfoBubble();
    CheckShowUpgradeBubble();

    if (platform::ParticleEffect* effect = upgradeVFX.Get()) effect->Play();
    PulseSkin();
    AnnounceLevelGained();
}

void FactoryFC::UnlockAtFirstTime() {
    if (platform::ParticleEffect* effect = upgradeVFX.Get()) effect->Play();
    // The pulse starts from the skin's present scale, so full size has to be set before it.
    if (platform::SceneObject* skin = CurrentSkin()) skin->GetTransform().SetLocalScale({1, 1, 1});
    PulseSkin();
}

void FactoryFC::PulseSkin() {
    platform::SceneObject* skin = CurrentSkin();
    if (!skin) return;
    TweenExt::TweenScaleBy(skin->GetTransform(), PULSE_SCALE, PULSE_TIME)
        .SetEase(platform::TweenEase::OutExpo)
        .SetLoopPingPong(1);
}

void FactoryFC::ClearResources() {
    // Amounts, piles and riders are cleared together; leaving one out would break the match
    // between record and items.
    mainData.rawMatAmount = 0;
    mainData.productAmount = 0;
    if (ResourcePile* pile = rawMatPile.Get()) pile->ClearPile();
    if (ResourcePile* pile = productPile.Get()) pile->ClearPile();
    // Riders would land in the emptied pile with no amount left to count them.
    for (const Ref<ResourceObject>& rider : lineProducts_) {
        if (ResourceObject* item = rider.Get()) item->Discard();
    }
    lineProducts_.clear();
    SaveTimeStamp();
}

}  // namespace sw::game
