#pragma once
// The level's game manager: the one place where the level's persistent participants are
// initialised (at its creation, in a fixed order) and saved (on every pause, resume and quit, in
// the same order). See IdleParticipantTable.h for the order and where each is found.

#include <array>
#include <bitset>

#include "game/flow/IdleParticipantTable.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace sw::game {

class IdleGameManager : public platform::Behaviour {
  public:
    static inline platform::Ref<IdleGameManager> instance;

    // Registers this manager (the newest one wins).
    void Init();
    // Every saving participant's Save, in order, as one save-store transaction.
    void Save();
    // Save, then a backup copy of the save file.
    void SaveAndBackup();
    // Removes this manager, so that nothing of the rest of this level is saved.
    void DontSaveData();

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

  protected:
    void Awake() override;

  private:
    [[nodiscard]] platform::Behaviour* Find(const ParticipantSlot& slot) const;
    [[nodiscard]] IdleParticipant* Participant(const ParticipantSlot& slot) const;
    // One line naming the participants that are missing and were not named before: each missing
    // participant is logged once per manager, however often it is skipped.
    void ReportMissing();

    std::array<platform::Ref<platform::Behaviour>, IDLE_PARTICIPANTS.size()> participants_;
    std::bitset<IDLE_PARTICIPANTS.size()> reportedMissing_;
    // Set by DontSaveData: the destroy is deferred to the end of the frame, and a pause or quit
    // that arrives before then must not save.
    bool dismissed_ = false;
    // Set by LevelComplete. The level's listeners have then deleted their keys (and the abilities
    // saved theirs); a pause or quit during the exit flight must not write them back, or a restart
    // would bring back a paid door that can never complete the level again.
    bool levelEnded_ = false;
};

}  // namespace sw::game
