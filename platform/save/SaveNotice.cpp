/*
 * Turns what the store has already recorded into sentences for the player; nothing here opens,
 * repairs or writes the file.
 */
#include "platform/save/SaveNotice.h"

#include "platform/save/SaveStore.h"

namespace sw::platform {

std::vector<std::string> StartNotices(const SaveStore& store) {
    std::vector<std::string> notices;
    const SaveRecovery& recovery = store.Recovery();
    // Built even without a recovery, then unused; the reason must read on from "it".
    const std::string damaged = "The save file was damaged (it " + recovery.reason + ") and is kept as " +
                                recovery.keptAside.string() + ". ";
    if (recovery.kind == SaveRecoveryKind::RestoredFromBackup) {
        // Without a backupTime the sentence runs "The backup was restored".
        notices.push_back(damaged + "The backup" +
                          (recovery.backupTime.empty() ? std::string() : " made " + recovery.backupTime) +
                          " was restored: play since then is lost.");
    } else if (recovery.kind == SaveRecoveryKind::StartedFresh) {
        notices.push_back(damaged + "No backup could be used (" + recovery.backupProblem +
                          "), so the game starts from the beginning.");
    }
    // Tested apart from the recovery, so one start can give both notices.
    if (store.IsReadOnly()) {
        notices.push_back("The save file " + store.File().string() +
                          " is read-only: this game's progress will not be kept.");
    }
    return notices;
}

std::optional<std::string> SavingNotice(const SaveStore& store) {
    // Stays set until a write or batch commit lands.
    if (store.WriteProblem().empty()) return std::nullopt;
    return "Progress is not being saved: " + store.WriteProblem() + ".";
}

}  // namespace sw::platform
