/*
 * Passes the world's store to the world's automatic-save manager to write or read back its
 * registered objects, with a log line before each run.
 */
#include "game/flow/TestAutoSave.h"

#include "platform/core/Log.h"
#include "platform/save/SaveService.h"

namespace sw::game {

void TestAutoSave::Save() {
    platform::LogInfo("TestAutoSave: saving every registered object");
    platform::SaveService::AutoSaves(GetWorld()).SaveAll(platform::SaveService::Store(GetWorld()));
}

void TestAutoSave::Load() {
    platform::LogInfo("TestAutoSave: loading every registered object");
    platform::SaveService::AutoSaves(GetWorld()).LoadAll(platform::SaveService::Store(GetWorld()));
}

}  // namespace sw::game
