#pragma once
// A factory: turns one raw material into one product on a repeating production timer.
//
// The player feeds it in the donate zone (raw items fly off the carried stack into `rawMatPile`),
// takes its output in the collect zone (products fly from `productPile` onto the stack) and pays
// coins one at a time in the upgrade zone. Each production tick runs one cycle of the record:
// raw items fly into the machine at `productionStartPos` and new products ride the line to
// `productionEndPos`, where they drop into the product pile, or go straight onto the stack when
// the player waits at the collect zone and the stack accepts them (PlayerResourceStack::Accepts).
//
// The record is the authority and the piles its picture, at every frame:
// - `rawMatAmount` is the number of items in the raw pile;
// - `productAmount` is the items in the product pile plus the products riding the line.
//
// Timers: the production timer is the base's (ProducingFC); the zone loops run only while the
// player stands in their zone (donate and collect every 0.04 s, upgrade payments every 0.1 s),
// each first tick at the next engine update. Each timer lives in its own handle, so a new one
// replaces the old.

#include <cstdint>
#include <vector>

#include "game/economy/ProducingFC.h"
#include "game/economy/ResourceType.h"
#include "game/player/ResourceObject.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/TypeRegistry.h"
#include "tween/TweenID.h"

namespace sw::game {

class FactoryFC : public ProducingFC {
  public:
    // A product spends the cycle less this on the line, so that it lands before the next batch
    // starts.
    static constexpr float LINE_SLACK = 0.5f;

    platform::Ref<platform::ParticleEffect> upgradeVFX;
    platform::Ref<platform::Transform> productionStartPos;
    platform::Ref<platform::Transform> productionEndPos;
    // What the factory takes from the player, and what it makes.
    ResourceType consumeType = ResourceType::None;
    ResourceType productType = ResourceType::None;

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
    void UnlockAtFirstTime() override;
    // Its raw material, and coins toward its next level.
    [[nodiscard]] bool Takes(ResourceType kind) const override {
        return kind == consumeType || Facility::Takes(kind);
    }

    // Gains one level (nothing at the last): the next row's figures, new pile maxima and cycle
    // time, the new skin with its pulse, the effect and the success haptic, then FacilityUpgraded.
    void UpgradeFactory();
    // Maintenance: empties both piles and the line and zeroes the held amounts.
    void ClearResources();

    static void Reflect(platform::TypeBuilder<FactoryFC>& t) {
        t.Base<ProducingFC>()
            .Field("upgradeVFX", &FactoryFC::upgradeVFX)
            .Field("productionStartPos", &FactoryFC::productionStartPos)
            .Field("productionEndPos", &FactoryFC::productionEndPos)
            .Field("consumeType", &FactoryFC::consumeType)
            .Field("productType", &FactoryFC::productType);
    }

  private:
    void OnResourceUpdate() override;
    [[nodiscard]] ResourceType MadeKind() const override { return productType; }
    void ConsumeMats(std::int32_t count);
    void NewProducts(std::int32_t count);
    // A product reached the line's end: onto the waiting player's stack, else into the pile.
    void OnProductArrived(ResourceObject& product);

    void DonateTick();
    void CollectTick();
    void UpgradeTick();

    void CheckUpgraded();
    // The appearance pulse on the current skin, from its present scale.
    void PulseSkin();

    std::vector<platform::Ref<ResourceObject>> lineProducts_;
};

}  // namespace sw::game
