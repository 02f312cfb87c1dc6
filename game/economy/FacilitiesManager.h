#pragma once
// The level's registry of facilities: it loads them at level start (every record first, then
// every unlock test, so that conditions see loaded levels), saves them for the game manager,
// reveals the ones an upgrade unlocks with a short camera look at the new building, and deletes
// their records when the level is completed. The order of `facilities` is the order of every pass.
//
// A camera look shows the spot for LOOK_SECONDS with the joystick off. A look requested while
// another runs is dropped, so one upgrade that unlocks several facilities shows only the first.

#include <vector>

#include "game/economy/Facility.h"
#include "game/flow/IdleParticipant.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"
#include "tween/TweenID.h"

namespace sw::platform {
class Transform;
}

namespace sw::game {

class FacilitiesManager : public platform::Behaviour, public IdleParticipant {
  public:
    static inline platform::Ref<FacilitiesManager> instance;

    static constexpr float LOOK_SECONDS = 1.5f;

    std::vector<platform::Ref<Facility>> facilities;
    // The pending end of the running camera look.
    tween::TweenID lookTween;

    [[nodiscard]] IdleParticipantKind GetParticipantKind() const override {
        return IdleParticipantKind::FacilitiesManager;
    }
    // Registers this registry (the newest one wins), listens for upgrades and the level's end,
    // then runs GameInit().
    void Init() override;
    // Loads every facility's record (or its first one), then shows or hides each.
    void GameInit();
    // Stores every facility's record, a running producer's stamped with the present moment; the
    // game manager wraps it in its one transaction.
    void Save() override;

    // Deletes every facility's record: a completed level starts afresh if played again.
    void OnLevelComplete();
    // Tests the hidden facilities again; each that is now unlocked appears and gets a look.
    // Visible facilities are not tested, so none disappears during play.
    void OnFacilityUpgraded();
    // Shows `spot` for LOOK_SECONDS with the joystick off, unless a look is already running.
    void LookAtSpot(platform::Transform& spot);

    // Goods the level takes only later: no visible facility takes the kind now, but a hidden one
    // or a later research step will. The player's stack leaves them where they are (in a pile, on
    // the ground): carried now, they could fill it with nothing to take them, and a full stack
    // takes nothing else, not even what would open their taker. A kind no facility of the level
    // ever takes is not held back, as there is nothing to wait for.
    [[nodiscard]] bool HoldsBack(ResourceType kind) const;

    static void Reflect(platform::TypeBuilder<FacilitiesManager>& t) {
        t.Field("facilities", &FacilitiesManager::facilities);
    }

  protected:
    // A look cut short by the registry's end (a scene load) would otherwise leave the joystick off
    // for the next level: its timer ends silently with the scene object.
    void OnDestroy() override;

  private:
    bool listening_ = false;
};

}  // namespace sw::game
