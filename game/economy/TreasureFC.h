#pragma once
// A one-off chest of items. A fresh chest is full (its level's `productAmountMax`); while the
// player stands in its collect zone it hands one item every 0.1 s to the carried stack, as long as
// the stack has room, and stores the count left after every item. Once empty it is hidden for the
// rest of the level, also after a restart. Unlock conditions play no part: the chest is visible
// exactly while it holds something.
//
// `mainData.productAmount` is the items left; `resourcePile` is their picture and names their
// kind. When the last item is taken the chest bursts: `eruptCount` copies of the item erupt onto
// the character from a pool of the chest's own. They are a picture only: every unit the player
// gets went through the stack as one of the chest's items.

#include "game/economy/Facility.h"
#include "game/economy/ResourcePile.h"
#include "lib/motion/ObjectErupt.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"
#include "tween/TweenID.h"

namespace sw::game {

class TreasureFC : public Facility {
  public:
    static constexpr float COLLECT_PERIOD = 0.1f;
    // Seconds within which the burst's copies set off.
    static constexpr float ERUPT_DELAY = 0.3f;

    platform::Ref<ResourcePile> resourcePile;
    // The collect loop.
    tween::TweenID resDispatchTween;
    // The burst when the chest empties, made on the chest with a pool of its own before the first
    // frame (a chest that is already empty needs none).
    platform::Ref<lib::ObjectErupt> erupt;
    std::int32_t eruptCount = 8;

    // Nothing left in the chest.
    [[nodiscard]] bool isPicked() const { return mainData.productAmount <= 0; }

    void OnPlayerCollectEnter(platform::Collider& other) override;
    void OnPlayerCollectExit(platform::Collider& other) override;
    // The sheet's row of the scene's level, and a full chest.
    void OnNoSaveData() override;
    // Shown exactly while the chest holds something.
    void CheckUnlockBuilding() override;

    void Start() override;

    static void Reflect(platform::TypeBuilder<TreasureFC>& t) {
        t.Base<Facility>()
            .Field("resourcePile", &TreasureFC::resourcePile)
            .Field("eruptCount", &TreasureFC::eruptCount);
    }

  private:
    void CollectTick();
    void EnsureErupt();
    void Burst();
};

}  // namespace sw::game
