#pragma once
// The sugar cane field as a facility: it holds the plants (which do not depend on its level) and
// has only an info zone and an upgrade zone. Coins paid one at a time into the upgrade zone raise
// its level; each level may unlock a farm-tool row of the player's abilities, which is why the
// field answers AbilitySourceKind::Field. Of its record it uses only `level` and
// `upgradeReqAmount`; it has no skins and no effect.
//
// The upgrade loop pays a coin every UPGRADE_PERIOD seconds while the player stands in the zone,
// the first at the next engine update; it ends with the level, or when the player leaves.

#include <cstdint>

#include "game/economy/Facility.h"
#include "game/economy/InfoBubble.h"
#include "game/player/AbilitySource.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"
#include "tween/TweenID.h"

namespace sw::game {

class SugarCaneField : public Facility, public AbilitySource {
  public:
    static constexpr float UPGRADE_PERIOD = 0.1f;

    platform::Ref<InfoBubble> infoBubble;
    tween::TweenID upgradeResTween;

    void OnPlayerInfoEnter(platform::Collider& other) override;
    void OnPlayerInfoExit(platform::Collider& other) override;
    void OnPlayerUpgradeEnter(platform::Collider& other) override;
    void OnPlayerUpgradeExit(platform::Collider& other) override;

    [[nodiscard]] AbilitySourceKind GetAbilitySourceKind() const override { return AbilitySourceKind::Field; }
    [[nodiscard]] std::int32_t GetAbilitySourceLevel() const override { return mainData.level; }
    [[nodiscard]] std::int32_t GetAbilitySourceFirstLevel() const override { return SceneLevel(); }

    // Gains one level (nothing at the last): the next row's cost, the bubble, the success haptic,
    // then FacilityUpgraded with the field.
    void UpgradeFacility();

    void Start() override;

    static void Reflect(platform::TypeBuilder<SugarCaneField>& t) {
        t.Base<Facility>().Field("infoBubble", &SugarCaneField::infoBubble);
    }

  private:
    void UpgradeTick();
    void CheckUpgraded();
    void UpdateUpgradeInfoBubble();
    // The bubble shows while something is left to buy.
    void CheckShowUpgradeBubble();
};

}  // namespace sw::game
