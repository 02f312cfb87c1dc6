#include "platform/ui/OnScreenJoystick.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/ui/UIRaycast.h"

namespace sw::platform {
namespace {

constexpr int PRIMARY_BUTTON = 0;

Vec2 ClampToUnitDisc(Vec2 v) {
    const float length = glm::length(v);
    return length > 1.0f ? v / length : v;
}

Vec2 Clamped(float horizontal, float vertical) {
    const auto axis = [](float value) { return std::isnan(value) ? 0.0f : value; };
    return ClampToUnitDisc({axis(horizontal), axis(vertical)});
}

}  // namespace

Vec2 OnScreenJoystick::Axes() {
    return Refresh().axes;
}

void OnScreenJoystick::SetScriptedAxes(float horizontal, float vertical) {
    scripted_ = true;
    scriptedAxes_ = Clamped(horizontal, vertical);
    computedFrame_ = 0;  // takes effect on the next read, this frame included
}

void OnScreenJoystick::ClearScriptedAxes() {
    scripted_ = false;
    computedFrame_ = 0;
}

void OnScreenJoystick::OnDisable() {
    // A stick that is switched off forgets its press; switched back on, it needs a new one.
    frame_ = Frame{};
    pressOnUi_ = false;
    computedFrame_ = 0;
}

const OnScreenJoystick::Frame& OnScreenJoystick::Refresh() {
    World& world = GetWorld();
    const std::uint64_t now = world.GetTime().frameCount;
    if (computedFrame_ == now && now != 0) return frame_;
    computedFrame_ = now;

    const InputState& input = world.GetInput();
    // The press is followed by state, not by the down edge, so a frame on which nobody read the
    // stick loses nothing: the first frame it is seen held places it.
    if (!IsActiveAndEnabled() || !input.GetMouseButton(PRIMARY_BUTTON)) {
        frame_.held = false;
        pressOnUi_ = false;
    } else if (!frame_.held && !pressOnUi_) {
        // A press that lands on a button belongs to the button for as long as it lasts, even when
        // it slides off it.
        if (!RaycastUI(world, input.MousePosition()).empty()) {
            pressOnUi_ = true;
        } else {
            frame_.held = true;
            frame_.centre = input.MousePosition();
        }
    }

    Vec2 axes{0, 0};
    frame_.handle = frame_.centre;
    if (frame_.held) {
        const float shorterSide = static_cast<float>(std::min(input.ScreenWidth(), input.ScreenHeight()));
        const float fullPixels = std::max(1.0f, radius * shorterSide);
        const Vec2 deflection = ClampToUnitDisc((input.MousePosition() - frame_.centre) / fullPixels);
        frame_.handle = frame_.centre + deflection * fullPixels;
        if (glm::length(deflection) > deadZone) axes = deflection;
    }
    if (axes == Vec2{0, 0} && keyboardAxes && IsActiveAndEnabled()) {
        axes = Clamped(input.GetAxis(horizontalAxis), input.GetAxis(verticalAxis));
    }
    if (scripted_ && IsActiveAndEnabled()) axes = scriptedAxes_;
    frame_.axes = axes;
    return frame_;
}

}  // namespace sw::platform
