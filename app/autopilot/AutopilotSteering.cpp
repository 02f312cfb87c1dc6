#include "app/autopilot/AutopilotSteering.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "game/player/JoystickInput.h"
#include "platform/ui/OnScreenJoystick.h"

namespace sw::app {

using platform::Vec2;
using platform::Vec3;

Vec2 AutopilotSteering::AxesFor(const Vec3& cameraForward, const Vec3& direction, float strength) {
    // The reader walks along v * f + h * r: its two unit axes on the ground are those of full
    // deflection, and they are square to each other, so each axis is the direction's share of one.
    const Vec3 f = game::JoystickInput::WalkDirection(cameraForward, 0, 1);
    const Vec3 r = game::JoystickInput::WalkDirection(cameraForward, 1, 0);
    return AxesAlong(f, r, direction, strength);
}

Vec2 AutopilotSteering::AxesAlong(const Vec3& f, const Vec3& r, const Vec3& direction, float strength) {
    Vec3 flat(direction.x, 0, direction.z);
    const float length = std::sqrt(flat.x * flat.x + flat.z * flat.z);
    if (length < 1e-6f) return {0, 0};
    flat /= length;
    Vec2 axes(glm::dot(flat, r), glm::dot(flat, f));
    const float axesLength = glm::length(axes);
    if (axesLength < 1e-6f) return {0, 0};
    // Full strength is a full push, whatever part of it the camera lets through.
    return axes / axesLength * std::clamp(strength, 0.0f, 1.0f);
}

void AutopilotSteering::Push(platform::OnScreenJoystick& stick, const Vec3& cameraForward,
                             const Vec3& direction, float strength) {
    SetFinger(true);
    // The camera turns seldom: its walking axes are worked out again only when it has (to the
    // bit, so that the axes are exactly the ones it would give).
    if (!axesKnown_ || std::memcmp(&cameraForward, &axesForward_, sizeof(Vec3)) != 0) {
        axesForward_ = cameraForward;
        axisForward_ = game::JoystickInput::WalkDirection(cameraForward, 0, 1);
        axisRight_ = game::JoystickInput::WalkDirection(cameraForward, 1, 0);
        axesKnown_ = true;
    }
    const Vec2 axes = AxesAlong(axisForward_, axisRight_, direction, strength);
    stick.SetScriptedAxes(axes.x, axes.y);
}

void AutopilotSteering::Rest(platform::OnScreenJoystick* stick, bool fingerDown) {
    SetFinger(fingerDown);
    if (stick) stick->SetScriptedAxes(0, 0);
}

void AutopilotSteering::Release(platform::OnScreenJoystick* stick) {
    SetFinger(false);
    if (stick) stick->ClearScriptedAxes();
}

void AutopilotSteering::SetFinger(bool down) {
    if (down == fingerDown_) return;
    fingerDown_ = down;
    if (down) {
        input_.PointerDown(FINGER);
    } else {
        input_.PointerUp();
    }
}

}  // namespace sw::app
