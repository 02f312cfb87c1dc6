#include "lib/input/Direction.h"

#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace sw::lib::GameInput {

using platform::Input;

void Direction::Awake() {
    Direction* older = instance.Get();
    if (older && older != this) older->GetWorld().Destroy(*older);
    instance = platform::Ref<Direction>(*this);
}

void Direction::OnEnable() {
    if (!joystick.IsAlive()) {
        if (auto* found = GetSceneObject().GetComponent<platform::OnScreenJoystick>())
            joystick = platform::Ref<platform::OnScreenJoystick>(*found);
    }
    hasVirtualJoystick = joystick.IsAlive();
}

void Direction::OnDisable() {
    // The flag is the live one's: an older Direction disabled on its way out (it goes at the end of
    // the frame, after the newer one was enabled) must not clear the newer one's joystick.
    if (instance.Get() == this) hasVirtualJoystick = false;
}

bool Direction::FromJoystick(float& value, bool horizontal) {
    if (!hasVirtualJoystick || !instance.IsAlive() || !instance->joystick.IsAlive()) return false;
    platform::OnScreenJoystick& stick = *instance->joystick.Get();
    value = horizontal ? stick.Horizontal() : stick.Vertical();
    return value != 0;
}

float Direction::x() {
    if (FromJoystick(_horizontal, true)) return _horizontal;
    _horizontal = Input::GetAxis(HorizontalStr);
    return _horizontal;
}

float Direction::y() {
    if (FromJoystick(_vertical, false)) return _vertical;
    _vertical = Input::GetAxis(VerticalStr);
    return _vertical;
}

}  // namespace sw::lib::GameInput
