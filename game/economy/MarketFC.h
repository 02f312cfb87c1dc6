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

#include <vector>

#include "game/economy/CustomerLineup.h"
#include "game/economy/Facility.h"
#include "game/economy/InfoBubble.h"
#include "game/economy/ResourcePile.h"
#include "game/economy/ResourceType.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/TypeRegistry.h"
#include "tween/TweenID.h"

namespace sw::game {

class MarketFC : public Facility {
  public:
    // Periods of the zone loops, in seconds.
    static constexpr float DONATE_PERIOD = 0.04f;
    static constexpr float COLLECT_PERIOD = 0.04f;
    static constexpr float UPGRADE_PERIOD = 0.1f;
    // The skin's pulse on an upgrade or an appearance: scaled by this and back, each way this long.
    static constexpr float PULSE_SCALE = 1.4f;
    static constexpr float PULSE_TIME = 0.4f;

    // The product stand: what the record counts as raw material.
    platform::Ref<ResourcePile> rawMatPile;
    // The coin pile: what the record counts as product.
    platform::Ref<ResourcePile> productPile;
    platform::Ref<InfoBubble> infoBubble;
    platform::Ref<CustomerLineup> lineup;
    platform::Ref<platform::ParticleEffect> upgradeVFX;
    // One look per data-sheet row; index = level.
    std::vector<platform::Ref<platform::SceneObject>> skins;
    // The one product kind this market buys.
    ResourceType resTypes = ResourceType::None;

    tween::TweenID timerTween;
    tween::TweenID resDonateTween;
    tween::TweenID resDispatchTween;

    void OnPlayerCollectEnter(platform::Collider& other) override;
    void OnPlayerCollectExit(platform::Collider& other) override;
    void OnPlayerDonateEnter(platform::Collider& other) override;
    void OnPlayerDonateExit(platform::Collider& other) override;
    void OnPlayerInfoEnter(platform::Collider& other) override;
    void OnPlayerInfoExit(platform::Collider& other) override;
    void OnPlayerUpgradeEnter(platform::Collider& other) override;
    void OnPlayerUpgradeExit(platform::Collider& other) override;
    void UnlockAtFirstTime() override;

    // One level up with the next row's figures, unless at the last level.
    void UpgradeFacility();

    void Start() override;

    static void Reflect(platform::TypeBuilder<MarketFC>& t) {
        t.Base<Facility>()
            .Field("rawMatPile", &MarketFC::rawMatPile)
            .Field("productPile", &MarketFC::productPile)
            .Field("infoBubble", &MarketFC::infoBubble)
            .Field("lineup", &MarketFC::lineup)
            .Field("upgradeVFX", &MarketFC::upgradeVFX)
            .Field("skins", &MarketFC::skins)
            .Field("resTypes", &MarketFC::resTypes);
    }

    // From its first frame on, when its offline catch-up has run and its production timer runs.
    [[nodiscard]] bool IsProducing() const override { return started_; }

  private:
    void ScheduleProductionTimer();
    // One sales step: a cycle of the record, then the products it sold.
    void OnResourceUpdate();
    void SendProducts(int count);
    void DonateTick();
    void CollectTick();
    void UpgradeTick();
    void UpdateSkin();
    void UpdateUpgradeInfoBubble();
    void CheckShowUpgradeBubble();
    void CheckUpgraded();
    // Plays the effect and pulses the current skin once.
    void PlayUpgradeEffect();
    [[nodiscard]] platform::SceneObject* CurrentSkin() const;
    bool started_ = false;
};

}  // namespace sw::game
