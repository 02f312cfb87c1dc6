#pragma once
// Every key the game writes to the save store. A key is the owning class's name, a slash and a
// fixed word or a scene object's identifier text. Stored files depend on these exact strings:
// renaming one silently drops every player's saved value for it.

#include <string>
#include <string_view>

namespace sw::game {

struct SaveKeys {
    // Shared by all levels.
    static constexpr std::string_view LEVEL_INDEX = "GameLauncher/LevelIndex";
    static constexpr std::string_view FARM_TOOL_LEVEL = "PlayerAbilities/FARMTOOL";
    static constexpr std::string_view MOVEMENT_LEVEL = "PlayerAbilities/MOVEMENT";
    static constexpr std::string_view STACK_COUNT_LEVEL = "PlayerAbilities/STACKCOUNT";

    // Per scene object, and so private to one level; completed with the object's identifier.
    static constexpr std::string_view FACILITY_PREFIX = "Facility/";
    static constexpr std::string_view PLAYER_RES_PREFIX = "PlayerRes/";
    static constexpr std::string_view LEVEL_SEQUENCE_PREFIX = "LevelSequence/";
    static constexpr std::string_view TUTORIAL_PREFIX = "Tutorial/";
    static constexpr std::string_view RANDOM_MAT_PREFIX = "RandomMat/";

    [[nodiscard]] static std::string Facility(std::string_view id) { return Join(FACILITY_PREFIX, id); }
    [[nodiscard]] static std::string PlayerRes(std::string_view id) { return Join(PLAYER_RES_PREFIX, id); }
    [[nodiscard]] static std::string LevelSequence(std::string_view id) {
        return Join(LEVEL_SEQUENCE_PREFIX, id);
    }
    [[nodiscard]] static std::string Tutorial(std::string_view id) { return Join(TUTORIAL_PREFIX, id); }
    [[nodiscard]] static std::string RandomMat(std::string_view id) { return Join(RANDOM_MAT_PREFIX, id); }

  private:
    static std::string Join(std::string_view prefix, std::string_view id) {
        std::string key;
        key.reserve(prefix.size() + id.size());
        key.append(prefix).append(id);
        return key;
    }
};

}  // namespace sw::game
