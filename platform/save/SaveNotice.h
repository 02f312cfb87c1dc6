#pragma once
// What the player is told about the save file, in the window and on the terminal: that a damaged
// file was replaced (and by what), that the file is read-only, that saves are failing. The store
// logs the details for a developer; these are the sentences for the player.

#include <optional>
#include <string>
#include <vector>

namespace sw::platform {

class SaveStore;

// Said once at start: the recovery Open() made, and a read-only file. Empty when all is well.
[[nodiscard]] std::vector<std::string> StartNotices(const SaveStore& store);

// Said while writes fail ("Progress is not being saved: the disk is full."); none once a save
// succeeds again.
[[nodiscard]] std::optional<std::string> SavingNotice(const SaveStore& store);

}  // namespace sw::platform
