#pragma once
// The world's save store (the game's "default file") and its automatic-save manager. The runner
// and the window open it on the chosen file; tests on a file of their own.

#include <filesystem>
#include <memory>

#include "platform/core/World.h"
#include "platform/save/AutoSave.h"
#include "platform/save/SaveStore.h"

namespace sw::platform {

class SaveService final : public Service {
  public:
    explicit SaveService(const std::filesystem::path& file, const SaveStoreOptions& options = {});

    // How a running game opens its save: locked, refused at once when another game holds it.
    [[nodiscard]] static SaveStoreOptions GameOptions();

    // The world's store. Asserts that the world has one (every runner and test world installs it).
    [[nodiscard]] static SaveStore& Store(World& world);
    [[nodiscard]] static SaveStore& Store() { return Store(World::Current()); }
    [[nodiscard]] static AutoSave& AutoSaves(World& world);

    [[nodiscard]] SaveStore& GetStore() { return *store_; }
    [[nodiscard]] AutoSave& GetAutoSave() { return autoSave_; }

  private:
    std::unique_ptr<SaveStore> store_;
    AutoSave autoSave_;
};

}  // namespace sw::platform
