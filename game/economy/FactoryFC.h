#pragma once
// A factory: turns one raw material into one product on a repeating production timer.
//
// The player feeds it in the donate zone (raw items fly off the carried stack into `rawMatPile`),
// takes its output in the collect zone (products fly from `productPile` onto the stack) and pays
// coins one at a time in the upgrade zone. Each production tick runs one cycle of the record:
// raw items fly into the machine at `productionStartPos` and new products ride the line to
// `productionEndPos`, where they drop into the product pile, or go straight onto the stack when
// the player waits at the collect zone with room to carry them.
//
// The record is the authority and the piles its picture, at every frame:
// - `rawMatAmount` is the number of items in the raw pile;
// - `productAmount` is the items in the product pile plus the products riding the line.
//
// Timers: the production timer ticks every `productionCycle` seconds of unscaled time, its first
// tick one full cycle after it is scheduled; the zone loops run only while the player stands in
// their zone (donate and collect every 0.04 s, upgrade payments every 0.1 s), each first tick at
// the next engine update. Each timer lives in its own handle, so a new one replaces the old.

#include <cstdint>
#include <vector>

#include "game/economy/Facility.h"
#include "game/economy/InfoBubble.h"
#include "game/economy/ResourcePile.h"
#include "game/economy/ResourceType.h"
#include "game/player/ResourceObject.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/TypeRegistry.h"
#include "tween/TweenID.h"

namespace sw::game {

class FactoryFC : public Facility {
  public:
    static constexpr float DONATE_PERIOD = 0.04f;
    static constexpr float COLLECT_PERIOD = 0.04f;
    static constexpr float UPGRADE_PERIOD = 0.1f;
    // A product spends the cycle less this on the line, so that it lands before the next batch
    // starts.
    static constexpr float LINE_SLACK = 0.5f;
    // The pulse of a new or upgraded building: scaled by this and back, each way PULSE_TIME.
    static constexpr float PULSE_SCALE = 1.4f;
    static constexpr float PULSE_TIME = 0.4f;

    platform::Ref<InfoBubble> infoBubble;
    platform::Ref<ResourcePile> rawMatPile;
    platform::Ref<ResourcePile> productPile;
    // One look per level: skins[level] is shown, the others hidden.
    std::vector<platform::Ref<platform::SceneObject>> skins;
    platform::Ref<platform::ParticleEffect> upgradeVFX;
    platform::Ref<platform::Transform> productionStartPos;
    platform::Ref<platform::Transform> productionEndPos;
    // What the factory takes from the player, and what it makes.
    ResourceType consumeType = ResourceType::None;
    ResourceType productType = ResourceType::None;

    tween::TweenID timerTween;
    tween::TweenID playerCollectTween;
    tween::TweenID upgradeResTween;
    tween::TweenID resDonateTween;

    // Products between the line's start and its end; they count in `productAmount`.
    [[nodiscard]] std::int32_t productsOnLine() const;

    void OnPlayerDonateEnter(platform::Collider& other) override;
    void OnPlayerDonateExit(platform::Collider& other) override;
    void OnPlayerCollectEnter(platform::Collider& other) override;
    void OnPlayerCollectExit(platform::Collider& other) override;
    void OnPlayerUpgradeEnter(platform::Collider& other) override;
    void OnPlayerUpgradeExit(platform::Collider& other) override;
    void OnPlayerInfoEnter(platform::Collider& other) override;
    void OnPlayerInfoExit(platform::Collider& other) override;
    void UnlockAtFirstTime() override;

    // Gains one level (nothing at the last): the next row's figures, new pile maxima and cycle
    // time, the new skin with its pulse, the effect and the success haptic, then FacilityUpgraded.
    void UpgradeFactory();
    // Maintenance: empties both piles and the line and zeroes the held amounts.
    void ClearResources();

    void Start() override;

    static void Reflect(platform::TypeBuilder<FactoryFC>& t) {
        t.Base<Facility>()
            .Field("infoBubble", &FactoryFC::infoBubble)
            .Field("rawMatPile", &FactoryFC::rawMatPile)
            .Field("productPile", &FactoryFC::productPile)
            .Field("skins", &FactoryFC::skins)
            .Field("upgradeVFX", &FactoryFC::upgradeVFX)
            .Field("productionStartPos", &FactoryFC::productionStartPos)
            .Field("productionEndPos", &FactoryFC::productionEndPos)
            .Field("consumeType", &FactoryFC::consumeType)
            .Field("productType", &FactoryFC::productType);
    }

    // From its first frame on, when its offline catch-up has run and its production timer runs.
    [[nodiscard]] bool IsProducing() const override { return started_; }

  private:
    void ScheduleProductionTimer();
    // One production tick.
    void OnResourceUpdate();
    void ConsumeMats(std::int32_t count);
    void NewProducts(std::int32_t count);
    // A product reached the line's end: onto the waiting player's stack, else into the pile.
    void OnProductArrived(ResourceObject& product);

    void DonateTick();
    void CollectTick();
    void UpgradeTick();

    void UpdateSkin();
    void UpdateUpgradeInfoBubble();
    void CheckShowUpgradeBubble();
    void CheckUpgraded();
    // The appearance pulse on the current skin, from its present scale.
    void PulseSkin();
    [[nodiscard]] platform::SceneObject* CurrentSkin() const;

    std::vector<platform::Ref<ResourceObject>> lineProducts_;
    bool started_ = false;
};

}  // namespace sw::game
