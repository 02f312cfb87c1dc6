#pragma once
// Base of every building the player deals with. It owns the facility's record (`mainData`) and
// its per-level data sheet, knows its save key, loads, saves and clears the record, and declares
// the operations the facility's trigger zones (FacilityCollider) call when the player walks in
// and out. The level's FacilitiesManager loads every facility at start-up and decides which are
// visible.
//
// What subclasses do with it:
// - Before the first frame a producing facility catches up on offline production
//   (`mainData.UpdateByOfflineTime()`), starts its timers and fills its piles from `mainData`.
// - A zone operation that starts a repeating transfer keeps the timer in a TweenID; the matching
//   exit operation cancels it.
// - Taking a product from the facility and gaining a level call SaveTimeStamp().
// - Every unit that changes hands between the wallet and the facility (a payment, a donation, a
//   product or coin taken, a chest item) is followed by SaveOwnershipChange(), once the whole
//   step (an upgrade it completed included) is done: one transaction holds both sides (the
//   wallet and this record), and nothing else.
// - Gaining a level: `mainData.level` + 1, ReadMainDataFromDataSheet(), then broadcast
//   GameEvent::FacilityUpgraded with the facility as a `platform::Object*`.
// - UnlockAtFirstTime() plays the appearance effect; the registry calls it once, when the
//   facility first becomes visible during play.
//
// A subclass lists `t.Base<Facility>()` first in its Reflect: the store saves the "mainData"
// field by name.

#include <cstdint>
#include <functional>
#include <string>

#include "game/economy/FacilityData.h"
#include "game/economy/IdleDataSheet.h"
#include "game/economy/ResourceType.h"
#include "game/flow/ObjectSaveKey.h"
#include "game/flow/SaveKeys.h"
#include "game/flow/SaveReason.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"
#include "tween/TweenID.h"

namespace sw::platform {
class Collider;
}

namespace sw::game {

class Facility : public platform::Behaviour {
  public:
    platform::Ref<IdleDataSheet> dataSheet;
    FacilityData mainData;

    // "Facility/" + the identifier of the facility's scene object.
    [[nodiscard]] std::string SAVE_KEY() const;
    // At or past the data sheet's last row: nothing more can be bought. True without a sheet.
    [[nodiscard]] bool isMaxLevel() const;

    // The zone operations, called with the player's collider that entered or left the zone. The
    // base class does nothing in any of them.
    virtual void OnPlayerCollectEnter(platform::Collider& other);
    virtual void OnPlayerCollectExit(platform::Collider& other);
    virtual void OnPlayerDonateEnter(platform::Collider& other);
    virtual void OnPlayerDonateExit(platform::Collider& other);
    virtual void OnPlayerInfoEnter(platform::Collider& other);
    virtual void OnPlayerInfoExit(platform::Collider& other);
    virtual void OnPlayerUpgradeEnter(platform::Collider& other);
    virtual void OnPlayerUpgradeExit(platform::Collider& other);

    // The first record when nothing is saved: the scene's values with the data-sheet row of the
    // scene's level copied over them.
    virtual void OnNoSaveData();
    // The appearance effect of a facility that became visible during play; none here.
    virtual void UnlockAtFirstTime();
    // Shows the facility exactly when its FacilityUnlockCondition holds (always without one).
    virtual void CheckUnlockBuilding();

    // Whether the facility takes the kind from the player at its present step (its raw material,
    // the goods it sells, the price of its next level), as it would once visible. Here: coins,
    // while there is a next level to pay for.
    [[nodiscard]] virtual bool Takes(ResourceType kind) const;
    // Whether a later step of the facility will ask for the kind, beyond the present one.
    [[nodiscard]] virtual bool TakesLater(ResourceType /*kind*/) const { return false; }

    // The stored record when there is one, else OnNoSaveData().
    void LoadData();
    // The level the scene gives the facility, as it was before LoadData replaced the record: the
    // level a first entry into this level starts at.
    [[nodiscard]] std::int32_t SceneLevel() const { return sceneLevel_; }
    // Stores `mainData` (and nothing else) under SAVE_KEY.
    void SaveData();
    // Stores the record as the state of this moment: a producing facility's timestamp is
    // refreshed first, so that the next start does not produce the seconds already played again.
    void SaveRecordNow();
    void ClearData();
    // The offline span starts now.
    void SaveTimeStamp();
    // A facility whose record advances with time while the level runs (its production timer has
    // started). Its timestamp is refreshed whenever its record is saved (SaveRecordNow), so that
    // the next start counts only the time the stored state has not been running.
    [[nodiscard]] virtual bool IsProducing() const { return false; }
    // Saves a unit that changed hands with the wallet: the wallet and this record (with the
    // abilities, for a completed upgrade) as one transaction, through the game manager when the
    // level has one.
    void SaveOwnershipChange(SaveReason reason);
    // Copies the level fields of row `mainData.level` into `mainData`. A level the sheet has no
    // row for is a scene error: it is logged and the nearest row (the last, or the first for a
    // negative level) is used; without rows nothing is copied.
    void ReadMainDataFromDataSheet();
    // The level-up every upgrading facility performs once its last payment is in: the next level,
    // a fresh offline span and the new row's figures. The payment tick that led here saves it, with
    // the abilities the level raised, once the whole step is done (SaveUpgradePayment).
    void GainLevel();
    // One upgrade payment in `kind`: the topmost carried item of that kind flies off the stack into
    // the facility and the amount still owed drops by one. False when nothing is owed or no item
    // of the kind is carried. Not saved here: the caller finishes its step and then calls
    // SaveUpgradePayment.
    bool PayOneTowardUpgrade(ResourceType kind);
    // The usual payment: one coin.
    bool PayOneCoinTowardUpgrade() { return PayOneTowardUpgrade(ResourceType::Coin); }
    // Saves a payment step; `levelBefore` is the level when the step began (a gained level is an
    // upgrade).
    void SaveUpgradePayment(std::int32_t levelBefore);

    static void Reflect(platform::TypeBuilder<Facility>& t) {
        t.Field("dataSheet", &Facility::dataSheet).Field("mainData", &Facility::mainData);
    }

  protected:
    Facility() = default;

    // A zone's transfer loop: `tick` every `period` seconds while the player stands in the zone,
    // the first at the next engine update, kept in `handle` (so a new loop replaces the old one).
    void StartZoneLoop(tween::TweenID& handle, float period, std::function<void()> tick);
    // What every facility does after it gains a level: the success pulse, then FacilityUpgraded
    // carrying this facility as a `platform::Object*`.
    void AnnounceLevelGained();

  private:
    // The identifier of the scene object; empty (logged by the look-up) when the object has none,
    // and then the facility neither loads nor stores, so that such facilities cannot share a key.
    [[nodiscard]] std::string Identifier() const;

    std::int32_t sceneLevel_ = 0;
    bool sceneLevelKnown_ = false;
    ObjectSaveKey recordKey_{&SaveKeys::Facility};
};

}  // namespace sw::game
