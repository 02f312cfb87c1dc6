#pragma once
// `sugarworks save list|get KEY|set KEY JSON|delete KEY`: look into and edit a save file.

#include <filesystem>
#include <string>
#include <vector>

namespace sw::app {

// Returns the exit status: 0 done, 1 failed (reason on stderr), 2 bad arguments.
int RunSaveCommand(const std::filesystem::path& file, const std::vector<std::string>& words);

}  // namespace sw::app
