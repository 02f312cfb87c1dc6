#include "game/flow/IdleGameManager.h"

#include "game/economy/Facility.h"
#include "game/flow/BecomeInstance.h"
#include "game/flow/GameLauncher.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/save/SaveService.h"
#include "tween/TweenExt.h"

namespace sw::game {
namespace {

IdleParticipant* AsParticipantOfKind(platform::Behaviour* behaviour, IdleParticipantKind kind) {
    auto* participant = dynamic_cast<IdleParticipant*>(behaviour);
    return participant && participant->GetParticipantKind() == kind ? participant : nullptr;
}

}  // namespace

void IdleGameManager::Awake() {
    Init();
    // The listener holds a reference: DontSaveData destroys this behaviour while the scene object
    // the listener is bound to lives on.
    const platform::Ref<IdleGameManager> self(*this);
    tween::TweenExt::Add(*this, tween::GameEvent::LevelComplete, [self] {
        if (IdleGameManager* manager = self.Get()) manager->levelEnded_ = true;
    });
    // Every participant is found before any of them starts, so that one's Init cannot hide
    // another from the search.
    for (std::size_t i = 0; i < IDLE_PARTICIPANTS.size(); ++i) {
        participants_[i] = platform::Ref<platform::Behaviour>(Find(IDLE_PARTICIPANTS[i]));
    }
    ReportMissing();
    for (const ParticipantSlot& slot : IDLE_PARTICIPANTS) {
        if (IdleParticipant* participant = Participant(slot)) participant->Init();
    }
    StartAutoSave();
}

void IdleGameManager::Init() {
    BecomeInstance(instance, *this);
    savesDismissed_ = false;
}

bool IdleGameManager::SaveOwnershipChange(SaveReason reason, Facility& facility) {
    // A dismissed manager's level saves nothing more, also once the behaviour is gone.
    if (savesDismissed_) return true;
    IdleGameManager* manager = instance.Get();
    if (!manager) return false;
    manager->SaveHandover(reason, facility);
    return true;
}

void IdleGameManager::WriteHandover(SaveReason reason, Facility& facility, IdleParticipant* wallet,
                                    IdleParticipant* abilities) {
    platform::SaveStore::Batch batch(platform::SaveService::Store(facility.GetWorld()));
    if (wallet) wallet->Save();
    facility.SaveRecordNow();
    // The abilities change only when an upgrade completes, and then in the same step.
    if (abilities && reason == SaveReason::Upgrade) abilities->Save();
    batch.Commit();
}

void IdleGameManager::SaveHandover(SaveReason reason, Facility& facility) {
    if (dismissed_ || levelEnded_) return;
    WriteHandover(reason, facility, Participant(IdleParticipantKind::PlayerRes),
                  Participant(IdleParticipantKind::PlayerAbilities));
    if (onSaved) onSaved(reason, &facility);
}

void IdleGameManager::CompleteLevel(platform::Behaviour& sender) {
    platform::SaveStore::Batch batch(platform::SaveService::Store(sender.GetWorld()));
    tween::TweenExt::Dispatch(sender, tween::GameEvent::LevelComplete);
    // A level played without the launcher (started directly) is only replayed: no index moves.
    if (GameLauncher::isLoaded()) GameLauncher::StoreNextLevelIndex();
    batch.Commit();
    if (onSaved) onSaved(SaveReason::LevelComplete, nullptr);
}

void IdleGameManager::Save(SaveReason reason) {
    if (dismissed_ || levelEnded_) return;
    ReportMissing();
    platform::SaveStore::Batch batch(platform::SaveService::Store(GetWorld()));
    for (const ParticipantSlot& slot : IDLE_PARTICIPANTS) {
        if (!slot.saves) continue;
        if (IdleParticipant* participant = Participant(slot)) participant->Save();
    }
    batch.Commit();
    if (onSaved) onSaved(reason, nullptr);
}

void IdleGameManager::SaveAndBackup(SaveReason reason) {
    if (dismissed_ || levelEnded_) return;
    Save(reason);
    platform::SaveService::Store(GetWorld()).CreateBackup();
}

void IdleGameManager::AutoSave() {
    // The first one of each level also refreshes the backup, so every level started leaves a
    // backup of a state the level has really been in.
    if (backedUp_) {
        Save(SaveReason::Periodic);
        // A moment of the game's own choosing, never a payment: the one to fold a long journal in.
        platform::SaveService::Store(GetWorld()).CheckpointIfLarge();
        return;
    }
    backedUp_ = true;
    SaveAndBackup(SaveReason::LevelStart);
}

void IdleGameManager::StartAutoSave() {
    // Unscaled: a slowed-down game still loses no more than the same seconds of the player's time.
    const platform::Ref<IdleGameManager> self(*this);
    tween::TweenExt::setTweenId(tween::TweenExt::Every(*this, AUTO_SAVE_SECONDS,
                                                       [self] {
                                                           if (IdleGameManager* manager = self.Get())
                                                               manager->AutoSave();
                                                       })
                                    .SetIgnoreTimeScale(true),
                                autoSaveTween);
}

void IdleGameManager::DontSaveData() {
    dismissed_ = true;
    savesDismissed_ = true;
    GetWorld().Destroy(*this);
}

// The flag is not consulted: pause and resume both save, so a platform that delivers only one of
// the two before it ends the process still leaves the level saved.
void IdleGameManager::OnApplicationPause(bool /*paused*/) {
    SaveAndBackup(SaveReason::Pause);
}

void IdleGameManager::OnApplicationQuit() {
    SaveAndBackup(SaveReason::Quit);
}

platform::Behaviour* IdleGameManager::Find(const ParticipantSlot& slot) const {
    if (slot.place == ParticipantPlace::ManagerSubtree) {
        for (platform::Behaviour* b : GetSceneObject().GetComponentsInChildren<platform::Behaviour>()) {
            if (AsParticipantOfKind(b, slot.kind)) return b;
        }
        return nullptr;
    }
    for (platform::Behaviour* b : GetWorld().FindObjectsOfType<platform::Behaviour>()) {
        if (AsParticipantOfKind(b, slot.kind)) return b;
    }
    return nullptr;
}

IdleParticipant* IdleGameManager::Participant(IdleParticipantKind kind) const {
    return AsParticipantOfKind(participants_[static_cast<std::size_t>(kind)].Get(), kind);
}

void IdleGameManager::ReportMissing() {
    for (const ParticipantSlot& slot : IDLE_PARTICIPANTS) {
        // Only the first level teaches: a level without a tutorial is as it should be.
        if (Participant(slot) || slot.kind == IdleParticipantKind::Tutorial) continue;
        missingParticipant_[static_cast<std::size_t>(slot.kind)].Warning(
            "IdleGameManager on '{}': no {} in this level; skipped at start-up and when saving",
            GetSceneObject().GetName(), slot.name);
    }
}

}  // namespace sw::game
