#pragma once
// Walks the character with the on-screen joystick: the stick's axes become a direction on the
// ground relative to where the main camera looks; the character turns toward it and its body moves
// at the movement ability's speed. Other parts freeze the control through IsEnabled.

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/OnScreenJoystick.h"

namespace sw::game {

class JoystickInput : public platform::Behaviour {
  public:
    platform::Ref<platform::RigidBody> target;
    float moveSpeed = 1;
    platform::Ref<platform::Transform> mainCameraTF;

    // Global for the level and not reset on scene loads: whoever clears it sets it again.
    static inline bool IsEnabled = true;
    // Whether the character walked in the last processed frame.
    static inline bool IsMoving = false;

    void UpdateMovementSpeed();
    void MovementUpdate();

    // The walking direction for joystick axes (h, v) seen through a camera looking along
    // cameraForward: not normalised, so half deflection walks at half speed.
    [[nodiscard]] static platform::Vec3 WalkDirection(const platform::Vec3& cameraForward, float h, float v);

    static void Reflect(platform::TypeBuilder<JoystickInput>& t) {
        t.Field("target", &JoystickInput::target).Field("moveSpeed", &JoystickInput::moveSpeed);
    }

    void Update() override;

  protected:
    void Awake() override;
    void Start() override;

  private:
    platform::Ref<platform::OnScreenJoystick> joystick_;
};

}  // namespace sw::game
