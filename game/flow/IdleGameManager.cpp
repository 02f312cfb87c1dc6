#include "game/flow/IdleGameManager.h"

#include <string>

#include "game/flow/BecomeInstance.h"
#include "platform/core/Log.h"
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
    platform::SaveService::Store(GetWorld()).CreateBackup();  // the level's starting state, for a damaged file
}

void IdleGameManager::Init() {
    BecomeInstance(instance, *this);
}

void IdleGameManager::Save() {
    if (dismissed_ || levelEnded_) return;
    ReportMissing();
    platform::SaveStore::Batch batch(platform::SaveService::Store(GetWorld()));
    for (const ParticipantSlot& slot : IDLE_PARTICIPANTS) {
        if (!slot.saves) continue;
        if (IdleParticipant* participant = Participant(slot)) participant->Save();
    }
    batch.Commit();
}

void IdleGameManager::SaveAndBackup() {
    if (dismissed_ || levelEnded_) return;
    Save();
    platform::SaveService::Store(GetWorld()).CreateBackup();
}

void IdleGameManager::DontSaveData() {
    dismissed_ = true;
    GetWorld().Destroy(*this);
}

// The flag is not consulted: pause and resume both save, so a platform that delivers only one of
// the two before it ends the process still leaves the level saved.
void IdleGameManager::OnApplicationPause(bool /*paused*/) {
    Save();
}

void IdleGameManager::OnApplicationQuit() {
    Save();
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

IdleParticipant* IdleGameManager::Participant(const ParticipantSlot& slot) const {
    return AsParticipantOfKind(participants_[static_cast<std::size_t>(slot.kind)].Get(), slot.kind);
}

void IdleGameManager::ReportMissing() {
    std::string names;
    for (const ParticipantSlot& slot : IDLE_PARTICIPANTS) {
        const auto i = static_cast<std::size_t>(slot.kind);
        if (reportedMissing_[i] || Participant(slot)) continue;
        reportedMissing_[i] = true;
        if (!names.empty()) names += ", ";
        names += slot.name;
    }
    if (names.empty()) return;
    platform::LogWarning("IdleGameManager on '{}': no {} in this level; skipped at start-up and when saving",
                         GetSceneObject().GetName(), names);
}

}  // namespace sw::game
