#include "platform/save/SaveService.h"

#include <cassert>

namespace sw::platform {

SaveService::SaveService(const std::filesystem::path& file) : store_(SaveStore::Open(file)) {}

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
