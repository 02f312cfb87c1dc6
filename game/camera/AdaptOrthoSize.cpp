/*
 * Fits the virtual camera on the same object to the screen: the orthographic size follows from
 * orthoWidth and the current aspect, while EvaluateOrthoSize goes back from size to width.
 */
#include "game/camera/AdaptOrthoSize.h"

#include "platform/camera_rig/VirtualCamera.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"

namespace sw::game {
namespace {
constexpr float REFERENCE_ASPECT = AdaptOrthoSize::screenWidth / AdaptOrthoSize::screenHeight;
}  // namespace

float AdaptOrthoSize::ScreenAspect() {
    if (!platform::World::TryCurrent()) return REFERENCE_ASPECT;
    const int width = platform::Screen::Width();
    const int height = platform::Screen::Height();
    // A zero height would otherwise be a divisor below.
    if (width <= 0 || height <= 0) return REFERENCE_ASPECT;
    return static_cast<float>(width) / static_cast<float>(height);
}

void AdaptOrthoSize::Start() {
    OnOrthoSizeChanged();
}

void AdaptOrthoSize::OnOrthoSizeChanged() {
    if (auto* camera = GetSceneObject().GetComponent<platform::VirtualCamera>()) {
        camera->lens.orthographicSize = OrthoSizeFor(orthoWidth, ScreenAspect());
    }
}

void AdaptOrthoSize::EvaluateOrthoSize() {
    if (const auto* camera = GetSceneObject().GetComponent<platform::VirtualCamera>()) {
        // Size is half the view height, so 5 gives 10 times the reference aspect, whatever the
        // actual screen's shape.
        orthoWidth = camera->lens.orthographicSize * REFERENCE_ASPECT * 2;
    }
}

}  // namespace sw::game
