/*
 * Offers a save and a load of the world's registered objects through its automatic-save manager
 * and store, each logged before it runs.
 */
#include "game/flow/TestEasySave.h"

#include "platform/core/Log.h"
#include "platform/save/SaveService.h"

namespace sw::game {

void TestEasySave::Save() {
    platform::LogInfo("TestEasySave: saving every registered object");
    platform::SaveService::AutoSaves(GetWorld()).SaveAll(platform::SaveService::Store(GetWorld()));
}

void TestEasySave::Load() {
    platform::LogInfo("TestEasySave: loading every registered object");
    platform::SaveService::AutoSaves(GetWorld()).LoadAll(platform::SaveService::Store(GetWorld()));
}

}  // namespace sw::game
