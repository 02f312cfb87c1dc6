#pragma once
// Keeps an orthographic virtual camera showing the same world width on every screen shape: the
// visible width (2 x size x aspect) is `orthoWidth`, and taller screens see more height.

#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::game {

class AdaptOrthoSize : public platform::Behaviour {
  public:
    // The reference screen levels are authored on (aspect 0.8).
    static constexpr float screenWidth = 800;
    static constexpr float screenHeight = 1000;

    // The world width to show.
    float orthoWidth = 16;

    // Orthographic size (half the visible height) that shows `orthoWidth` at `aspect`.
    [[nodiscard]] static float OrthoSizeFor(float orthoWidth, float aspect) {
        return orthoWidth * 0.5f / aspect;
    }
    // Width over height of the screen while a world runs; the reference screen's when none does
    // (authoring) or the screen has no size yet.
    [[nodiscard]] static float ScreenAspect();

    // Sets the orthographic size of the virtual camera on this object; its other lens settings
    // stay as they are.
    void OnOrthoSizeChanged();
    // Authoring aid: takes `orthoWidth` from the camera's current size on the reference screen.
    void EvaluateOrthoSize();

    void Start() override;

    static void Reflect(platform::TypeBuilder<AdaptOrthoSize>& t) {
        t.Field("orthoWidth", &AdaptOrthoSize::orthoWidth);
    }
};

}  // namespace sw::game
