#include "game/flow/SaveIcon.h"

#include <algorithm>
#include <string>

#include "game/flow/IdleDataManager.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/gl/SceneRenderer.h"

namespace sw::game {
namespace {

// Larger pictures than this are a typing mistake in the scene, not an icon.
constexpr std::int32_t MAX_ICON_SIDE = 8192;

}  // namespace

std::int64_t SaveIcon::GetTimestamp() {
    return IdleDataManager::GetTimestamp();
}

bool SaveIcon::Save() {
    return SaveInto(INBOX_FOLDER);
}

bool SaveIcon::SaveInto(const std::filesystem::path& folder) {
    const platform::Camera* camera = platform::Camera::Main();
    if (!camera) {
        platform::LogError("SaveIcon: no main camera to take a picture with");
        return false;
    }
    const std::int32_t width = iconSize[0];
    const std::int32_t height = iconSize[1];
    if (width < 1 || height < 1 || width > MAX_ICON_SIDE || height > MAX_ICON_SIDE) {
        platform::LogError("SaveIcon: iconSize {}x{} is not a picture size (1 to {} a side)", width, height,
                           MAX_ICON_SIDE);
        return false;
    }
    const std::filesystem::path path = folder / (std::to_string(GetTimestamp()) + ".png");

    // A renderer of its own: the tool is used once in a while, and its target never touches the
    // camera or the window's frame.
    auto renderer = platform::gl::SceneRenderer::CreateOffscreen(width, height);
    if (!renderer) {
        platform::LogError("SaveIcon: {}: no renderer: {}", path.string(), renderer.ErrorMessage());
        return false;
    }
    platform::Result<platform::gl::Image> picture =
        renderer.Value()->Snapshot(GetWorld(), *camera, width, height);
    if (!picture) {
        platform::LogError("SaveIcon: {}: {}", path.string(), picture.ErrorMessage());
        return false;
    }
    if (platform::Status written = platform::gl::WritePng(picture.Value(), path); !written) {
        platform::LogError("SaveIcon: {}", written.ErrorMessage());
        return false;
    }
    platform::LogInfo("Save!");
    return true;
}

}  // namespace sw::game
