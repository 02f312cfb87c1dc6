#pragma once
// The on-screen joystick: two axes in -1..1 from the pointer. Pressing anywhere places the stick
// there (it floats: it appears under the finger), except on a user-interface graphic that takes
// presses (UIRaycast): that press belongs to the control until it ends. Dragging deflects the
// stick, full deflection at `radius` (a fraction of the screen's shorter side, so the stick feels
// the same on every screen); a deflection inside `deadZone` (a fraction
// of full) reads as zero; releasing gives zero on the same frame. The deflection is clamped to the
// unit disc, so a diagonal is never faster than a straight push.
//
// Where the pointer gives nothing, the keyboard's named axes ("Horizontal", "Vertical") feed the
// same values (desktop play). A scripted deflection (tests, the autopilot) overrides both until
// cleared.
//
// The axes are worked out from the frame's input on the first read of each frame, so every reader
// sees the same values whatever order the behaviours run in.

#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::platform {

class OnScreenJoystick : public Behaviour {
  public:
    float radius = 0.1f;
    float deadZone = 0.15f;
    bool keyboardAxes = true;
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";

    [[nodiscard]] float Horizontal() { return Axes().x; }
    [[nodiscard]] float Vertical() { return Axes().y; }
    [[nodiscard]] Vec2 Axes();

    // For drawing: whether the pointer holds the stick, where it was placed and where the handle
    // is (pixels, origin bottom-left).
    [[nodiscard]] bool IsHeld() { return Refresh().held; }
    [[nodiscard]] Vec2 StickCentre() { return Refresh().centre; }
    [[nodiscard]] Vec2 HandlePosition() { return Refresh().handle; }

    void SetScriptedAxes(float horizontal, float vertical);
    void ClearScriptedAxes();
    [[nodiscard]] bool HasScriptedAxes() const { return scripted_; }

    static void Reflect(TypeBuilder<OnScreenJoystick>& t) {
        t.Field("radius", &OnScreenJoystick::radius)
            .Field("deadZone", &OnScreenJoystick::deadZone)
            .Field("keyboardAxes", &OnScreenJoystick::keyboardAxes)
            .Field("horizontalAxis", &OnScreenJoystick::horizontalAxis)
            .Field("verticalAxis", &OnScreenJoystick::verticalAxis);
    }

  protected:
    void OnDisable() override;

  private:
    struct Frame {
        bool held = false;
        Vec2 centre{0, 0};
        Vec2 handle{0, 0};
        Vec2 axes{0, 0};
    };
    const Frame& Refresh();

    Frame frame_;
    std::uint64_t computedFrame_ = 0;  // frame counts start at 1
    bool pressOnUi_ = false;           // the current press started on the user interface
    bool scripted_ = false;
    Vec2 scriptedAxes_{0, 0};
};

}  // namespace sw::platform
