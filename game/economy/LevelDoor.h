#pragma once
// The level's exit. The player pays its whole price in coins in its upgrade zone, one coin every
// 0.1 s, each coin stored at once, so a partly paid door keeps the rest owed across restarts.
// When nothing is owed any more the door broadcasts LevelComplete, once: the payment loop is
// cancelled in the same step, and a door that has completed the level never broadcasts again
// (the player may walk back into the zone during the exit).
//
// The price is `mainData.upgradeReqAmount`, the data sheet's on the first start. The bubble shows
// the coins still owed and stays visible.

#include "game/economy/Facility.h"
#include "game/economy/InfoBubble.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"
#include "tween/TweenID.h"

namespace sw::game {

class LevelDoor : public Facility {
  public:
    static constexpr float PAYMENT_PERIOD = 0.1f;

    platform::Ref<InfoBubble> infoBubble;
    // The payment loop.
    tween::TweenID resDispatchTween;

    // This door has broadcast LevelComplete.
    [[nodiscard]] bool isLevelCompleted() const { return levelCompleted_; }

    void OnPlayerUpgradeEnter(platform::Collider& other) override;
    void OnPlayerUpgradeExit(platform::Collider& other) override;
    void OnPlayerInfoEnter(platform::Collider& other) override;
    void OnPlayerInfoExit(platform::Collider& other) override;
    // Coins, until its price is paid (it has a single level, so the base's test would say none).
    [[nodiscard]] bool Takes(ResourceType kind) const override {
        return kind == ResourceType::Coin && !levelCompleted_ && mainData.upgradeReqAmount > 0;
    }

    void Start() override;

    static void Reflect(platform::TypeBuilder<LevelDoor>& t) {
        t.Base<Facility>().Field("infoBubble", &LevelDoor::infoBubble);
    }

  private:
    void PaymentTick();
    void UpdateInfoBubble();
    void CheckLevelComplete();

    bool levelCompleted_ = false;
};

}  // namespace sw::game
