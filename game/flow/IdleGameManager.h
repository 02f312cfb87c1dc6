#pragma once
// The level's game manager: the one place where the level's persistent participants are
// initialised (at its creation, in a fixed order) and saved (in the same order, always as one
// save-store transaction). See IdleParticipantTable.h for the order and where each is found.
//
// When it saves:
// - at every change of ownership (SaveOwnershipChange): the wallet and the facility on the other
//   side, written together, so that after a kill every unit that changed hands is in the file on
//   exactly one side. Only those two records: every other record keeps the state of its last
//   save, and what it produced since is the most a kill can take, as with the periodic save;
// - every AUTO_SAVE_SECONDS of play, so that a kill loses at most those seconds;
// - at pause, resume and quit, and at the first automatic save of the level, each followed by a
//   backup copy of the save file;
// - at level completion (CompleteLevel): the level's keys deleted and the next level's index
//   stored in one transaction.

#include <array>
#include <functional>

#include "game/flow/IdleParticipantTable.h"
#include "game/flow/SaveReason.h"
#include "platform/core/Behaviour.h"
#include "platform/core/LogOnce.h"
#include "platform/core/Object.h"
#include "tween/TweenID.h"

namespace sw::game {

class Facility;

class IdleGameManager : public platform::Behaviour {
  public:
    static inline platform::Ref<IdleGameManager> instance;

    // Seconds of play (unscaled) between two automatic saves; a full save costs about a tenth of
    // a millisecond, so this only bounds what a kill can lose.
    static constexpr float AUTO_SAVE_SECONDS = 3.0f;

    // Called after each save the manager wrote, with its reason and, for a change of ownership,
    // the facility whose record was written beside the wallet (null for a whole save).
    // Development tools watch it.
    static inline std::function<void(SaveReason, const Facility*)> onSaved;

    // The registered manager's save of one change of hands between the wallet and `facility`: as
    // one transaction, the wallet, the facility's record and, when the change completed an
    // upgrade, the abilities the new level raised. False when no manager is registered: the
    // caller then saves both sides itself.
    static bool SaveOwnershipChange(SaveReason reason, Facility& facility);
    // The one transaction of a change of hands: `wallet` (when given), the facility's record and,
    // for a completed upgrade, `abilities` (when given). The manager passes its participants; a
    // level without a manager passes the registered wallet and abilities.
    static void WriteHandover(SaveReason reason, Facility& facility, IdleParticipant* wallet,
                              IdleParticipant* abilities);
    // Broadcasts LevelComplete from `sender` inside one transaction that also stores the next
    // level's index, so that the level's deleted keys and the index reach the file together.
    static void CompleteLevel(platform::Behaviour& sender);

    // Registers this manager (the newest one wins).
    void Init();
    // Every saving participant's Save, in order, as one save-store transaction.
    void Save(SaveReason reason = SaveReason::Pause);
    // Save, then a backup copy of the save file.
    void SaveAndBackup(SaveReason reason = SaveReason::Pause);
    // Removes this manager, so that nothing of the rest of this level is saved.
    void DontSaveData();

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

  protected:
    void Awake() override;

  private:
    [[nodiscard]] platform::Behaviour* Find(const ParticipantSlot& slot) const;
    [[nodiscard]] IdleParticipant* Participant(const ParticipantSlot& slot) const {
        return Participant(slot.kind);
    }
    [[nodiscard]] IdleParticipant* Participant(IdleParticipantKind kind) const;
    // A line for each missing participant, once per manager however often it is skipped.
    void ReportMissing();
    void SaveHandover(SaveReason reason, Facility& facility);
    void StartAutoSave();
    void AutoSave();

    tween::TweenID autoSaveTween;

    std::array<platform::Ref<platform::Behaviour>, IDLE_PARTICIPANTS.size()> participants_;
    std::array<platform::LogOnce, IDLE_PARTICIPANTS.size()> missingParticipant_;
    // Set by DontSaveData: the destroy is deferred to the end of the frame, and a pause or quit
    // that arrives before then must not save.
    bool dismissed_ = false;
    // The same for the level's facilities, which outlive the destroyed behaviour: set by
    // DontSaveData, cleared when the next level's manager registers.
    static inline bool savesDismissed_ = false;
    // Set by LevelComplete. The level's listeners have then deleted their keys (and the abilities
    // saved theirs); a pause or quit during the exit flight must not write them back, or a restart
    // would bring back a paid door that can never complete the level again.
    bool levelEnded_ = false;
    // The level's first automatic save made its backup.
    bool backedUp_ = false;
};

}  // namespace sw::game
