#pragma once
// A development tool for the scene's controls: takes a picture of what the main camera sees, at
// `iconSize` pixels, and writes it as "Assets/Textures/_Inbox/{timestamp}.png" under the working
// directory (icons and store pictures are cut from these). No game code calls it.
//
// The picture is drawn into a target of its own, so the camera and whatever the screen shows are
// left as they were. The folder is made when it is missing; a file that cannot be written is
// logged and nothing else happens.

#include <array>
#include <cstdint>
#include <filesystem>

#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::game {

class SaveIcon : public platform::Behaviour {
  public:
    static constexpr const char* INBOX_FOLDER = "Assets/Textures/_Inbox";

    // Width and height of the picture in pixels.
    std::array<std::int32_t, 2> iconSize{512, 512};

    // The same clock as IdleDataManager::GetTimestamp.
    [[nodiscard]] static std::int64_t GetTimestamp();

    // Writes the picture into INBOX_FOLDER. True when the file was written.
    bool Save();
    // The same into another folder (tools and tests); the file is still named by the timestamp.
    bool SaveInto(const std::filesystem::path& folder);

    static void Reflect(platform::TypeBuilder<SaveIcon>& t) { t.Field("iconSize", &SaveIcon::iconSize); }
};

}  // namespace sw::game
