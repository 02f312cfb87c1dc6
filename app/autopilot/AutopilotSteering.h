#pragma once
// The autopilot's hands: a finger on the screen and the joystick pushed the way a player pushes
// it. Walking keeps the finger down; standing may lift it (the farm tool swings while the screen
// is not touched). The stick's axes are relative to the camera as the joystick's reader takes
// them: up walks along the camera's forward on the ground, right along its right.

#include "platform/core/Input.h"
#include "platform/core/Math.h"

namespace sw::platform {
class OnScreenJoystick;
}

namespace sw::app {

class AutopilotSteering {
  public:
    // Where the finger touches the screen: low in the middle, where a thumb rests.
    static constexpr platform::Vec2 FINGER{540, 480};

    explicit AutopilotSteering(platform::ScriptedInput& input) : input_(input) {}

    // The axes (horizontal, vertical) that walk along the ground direction `direction` for a
    // camera looking along `cameraForward`, at `strength` (0..1) of full speed. A camera looking
    // level has no sideways axis: only the forward part of the direction can be walked.
    [[nodiscard]] static platform::Vec2 AxesFor(const platform::Vec3& cameraForward,
                                                const platform::Vec3& direction, float strength);

    // Finger down and the stick pushed toward `direction` (on the ground) at `strength`.
    void Push(platform::OnScreenJoystick& stick, const platform::Vec3& cameraForward,
              const platform::Vec3& direction, float strength);
    // The stick at rest; the finger down or lifted as asked.
    void Rest(platform::OnScreenJoystick* stick, bool fingerDown);
    // Lets go of everything (a scene without a character).
    void Release(platform::OnScreenJoystick* stick);

    [[nodiscard]] bool FingerDown() const { return fingerDown_; }

  private:
    // AxesFor with the camera's two walking axes on the ground already worked out.
    [[nodiscard]] static platform::Vec2 AxesAlong(const platform::Vec3& f, const platform::Vec3& r,
                                                  const platform::Vec3& direction, float strength);
    void SetFinger(bool down);

    platform::ScriptedInput& input_;
    bool fingerDown_ = false;
    // The camera forward of the last push and its walking axes (forward, right).
    bool axesKnown_ = false;
    platform::Vec3 axesForward_{0};
    platform::Vec3 axisForward_{0};
    platform::Vec3 axisRight_{0};
};

}  // namespace sw::app
