/*
 * Opens the store as the service is built and lets code holding a World reach it.
 */
#include "platform/save/SaveService.h"

#include <cassert>

namespace sw::platform {

SaveService::SaveService(const std::filesystem::path& file, const SaveStoreOptions& options)
    : store_(SaveStore::Open(file, options)) {}

SaveStoreOptions SaveService::GameOptions() {
    SaveStoreOptions options;
    // Zero, not unset: Open takes the lock and holds the file exclusively just when lockWait has a
    // value.
    options.lockWait = std::chrono::milliseconds(0);
    return options;
}

SaveStore& SaveService::Store(World& world) {
    SaveService* service = world.FindService<SaveService>();
    assert(service && "the world has no save store");
    return service->GetStore();
}

AutoSave& SaveService::AutoSaves(World& world) {
    SaveService* service = world.FindService<SaveService>();
    assert(service && "the world has no save store");
    return service->GetAutoSave();
}

}  // namespace sw::platform
