#pragma once
// The facility that turns products into coins. The player drops products onto its stand (the
// record's raw material) in the donate zone; every tick of the unscaled sales timer sells from the
// stand to the front customer of the queue, who walks home with the product, and pays
// `productAmountPerCycle` coins per product into the coin pile (the record's product), from which
// the player collects in the collect zone. Coins paid one at a time into the upgrade zone level
// the market up.
//
// The collect loop and the upgrade loop share one handle, `resDispatchTween`: starting either
// stops the other, so walking from the collect zone into an overlapping upgrade zone stops
// collecting while coins are paid, and leaving either zone stops whichever is running.

#include "game/economy/CustomerLineup.h"
#include "game/economy/ProducingFC.h"
#include "game/economy/ResourceType.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/TypeRegistry.h"
#include "tween/TweenID.h"

namespace sw::game {

class MarketFC : public ProducingFC {
  public:
    // Of the base's piles, `rawMatPile` is the product stand and `productPile` the coin pile.

    platform::Ref<CustomerLineup> lineup;
    platform::Ref<platform::ParticleEffect> upgradeVFX;
    // The one product kind this market buys.
    ResourceType resTypes = ResourceType::None;

    tween::TweenID resDonateTween;
    tween::TweenID resDispatchTween;

    void OnPlayerCollectEnter(platform::Collider& other) override;
    void OnPlayerCollectExit(platform::Collider& other) override;
    void OnPlayerDonateEnter(platform::Collider& other) override;
    void OnPlayerDonateExit(platform::Collider& other) override;
    void OnPlayerUpgradeEnter(platform::Collider& other) override;
    void OnPlayerUpgradeExit(platform::Collider& other) override;
    void UnlockAtFirstTime() override;
    // The goods it sells, and coins toward its next level.
    [[nodiscard]] bool Takes(ResourceType kind) const override {
        return kind == resTypes || Facility::Takes(kind);
    }

    // One level up with the next row's figures, unless at the last level.
    void UpgradeFacility();

    static void Reflect(platform::TypeBuilder<MarketFC>& t) {
        t.Base<ProducingFC>()
            .Field("lineup", &MarketFC::lineup)
            .Field("upgradeVFX", &MarketFC::upgradeVFX)
            .Field("resTypes", &MarketFC::resTypes);
    }

  private:
    // One sales step: a cycle of the record, then the products it sold.
    void OnResourceUpdate() override;
    [[nodiscard]] ResourceType MadeKind() const override { return ResourceType::Coin; }
    void SendProducts(int count);
    void DonateTick();
    void CollectTick();
    void UpgradeTick();
    void CheckUpgraded();
    // Plays the effect and pulses the current skin once.
    void PlayUpgradeEffect();
};

}  // namespace sw::game
