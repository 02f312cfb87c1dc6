/*
 * Polls the inputs each frame and calls Trigger on the first one found.
 */
#include "lib/input/CheckFirstInput.h"

#include "lib/input/Button.h"
#include "platform/core/Input.h"
#include "tween/TweenExt.h"

namespace sw::lib {

using platform::Input;

void CheckFirstInput::Trigger() {
    // Switched off before the broadcast, so whatever LevelStart sets going finds this behaviour
    // already disabled.
    SetEnabled(false);
    tween::TweenExt::Dispatch(*this, tween::GameEvent::LevelStart);
}

void CheckFirstInput::Update() {
    if (GameInput::Button::Fire() || Input::GetAxis(ShoulderStr) != 0 || Input::GetAxis(HorizontalStr) != 0 ||
        Input::GetAxis(VerticalStr) != 0)
        Trigger();
}

}  // namespace sw::lib
