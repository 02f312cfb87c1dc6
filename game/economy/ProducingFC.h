#pragma once
// Base of the facilities whose record advances on a production timer (the factory and the
// market). It owns what they share: the two piles that picture the record (`rawMatPile` holds
// `rawMatAmount`, `productPile` holds `productAmount`), the cost bubble, the skin per level, and
// the production timer, which ticks every `productionCycle` seconds of unscaled time, its first
// tick one full cycle after it is scheduled.
//
// Before its first frame it runs the offline catch-up on `mainData`, starts the timer, fills the
// piles and shows the bubble and skin of its level. A subclass says what one tick does
// (OnResourceUpdate) and reschedules the timer after a level, when the cycle may have changed.
// Its Reflect lists `t.Base<ProducingFC>()` first.

#include <vector>

#include "game/economy/Facility.h"
#include "game/economy/InfoBubble.h"
#include "game/economy/ResourcePile.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/TypeRegistry.h"
#include "tween/TweenID.h"

namespace sw::game {

class ProducingFC : public Facility {
  public:
    // Periods of the zone loops, in seconds.
    static constexpr float DONATE_PERIOD = 0.04f;
    static constexpr float COLLECT_PERIOD = 0.04f;
    static constexpr float UPGRADE_PERIOD = 0.1f;
    // The skin's pulse on an upgrade or an appearance: scaled by this and back, each way this long.
    static constexpr float PULSE_SCALE = 1.4f;
    static constexpr float PULSE_TIME = 0.4f;

    // What the record counts as raw material, and as product.
    platform::Ref<ResourcePile> rawMatPile;
    platform::Ref<ResourcePile> productPile;
    platform::Ref<InfoBubble> infoBubble;
    // One look per data-sheet row; index = level.
    std::vector<platform::Ref<platform::SceneObject>> skins;

    tween::TweenID timerTween;

    void OnPlayerInfoEnter(platform::Collider& other) override;
    void OnPlayerInfoExit(platform::Collider& other) override;

    void Start() override;

    // From its first frame on, when its offline catch-up has run and its production timer runs.
    [[nodiscard]] bool IsProducing() const override { return started_; }

    static void Reflect(platform::TypeBuilder<ProducingFC>& t) {
        t.Base<Facility>()
            .Field("rawMatPile", &ProducingFC::rawMatPile)
            .Field("productPile", &ProducingFC::productPile)
            .Field("infoBubble", &ProducingFC::infoBubble)
            .Field("skins", &ProducingFC::skins);
    }

  protected:
    ProducingFC() = default;

    // (Re)starts the production timer with the record's cycle; the new timer replaces the old.
    void ScheduleProductionTimer();
    // One production tick.
    virtual void OnResourceUpdate() = 0;
    // What the facility hands out, as its offline catch-up is reported to the returning player.
    [[nodiscard]] virtual ResourceType MadeKind() const = 0;

    void UpdateSkin();
    void UpdateUpgradeInfoBubble();
    void CheckShowUpgradeBubble();
    [[nodiscard]] platform::SceneObject* CurrentSkin() const;

  private:
    bool started_ = false;
};

}  // namespace sw::game
