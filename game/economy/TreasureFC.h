#pragma once
// A one-off chest of items. A fresh chest is full (its level's `productAmountMax`); while the
// player stands in its collect zone it hands one item every 0.1 s to the carried stack, as long as
// the stack has room, and stores the count left after every item. Once empty it is hidden for the
// rest of the level, also after a restart. Unlock conditions play no part: the chest is visible
// exactly while it holds something.
//
// `mainData.productAmount` is the items left; `resourcePile` is their picture and names their
// kind.

#include "game/economy/Facility.h"
#include "game/economy/ResourcePile.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"
#include "tween/TweenID.h"

namespace sw::game {

class TreasureFC : public Facility {
  public:
    static constexpr float COLLECT_PERIOD = 0.1f;

    platform::Ref<ResourcePile> resourcePile;
    // The collect loop.
    tween::TweenID resDispatchTween;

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
        t.Base<Facility>().Field("resourcePile", &TreasureFC::resourcePile);
    }

  private:
    void CollectTick();
};

}  // namespace sw::game
