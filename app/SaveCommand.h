#pragma once
// `sugarworks save list|get KEY|set KEY JSON|delete KEY`: look into and edit a save file.

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace sw::app {

// How long the command waits for a running game to let go of the file before it refuses.
inline constexpr std::chrono::milliseconds SAVE_COMMAND_LOCK_WAIT{1500};

// Returns the exit status: 0 done, 1 failed (reason on stderr), 2 bad arguments.
int RunSaveCommand(const std::filesystem::path& file, const std::vector<std::string>& words);

}  // namespace sw::app
