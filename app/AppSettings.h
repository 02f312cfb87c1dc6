#pragma once
// The player's settings of the windowed game: sound and haptics on or off. They live in the save
// store beside the game's keys, so they are remembered across runs and travel with the save file.

#include <string_view>

namespace sw::platform {
class SaveStore;
}

namespace sw::app {

struct AppSettings {
    static constexpr std::string_view SOUND_KEY = "Settings/Sound";
    static constexpr std::string_view HAPTICS_KEY = "Settings/Haptics";

    bool sound = true;
    bool haptics = true;

    // What the store holds; a key that is absent or not a boolean keeps its default (on).
    [[nodiscard]] static AppSettings Load(const platform::SaveStore& store);
    // Both keys in one batch; false when the store refused.
    bool Save(platform::SaveStore& store) const;
};

}  // namespace sw::app
