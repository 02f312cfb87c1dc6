/*
 * Answers from the platform's input state; Confirm and Fire watch the two edges of the same
 * button.
 */
#include "lib/input/Button.h"

#include "platform/core/Input.h"

namespace sw::lib::GameInput {

using platform::Input;

bool Button::Confirm() {
    return Input::GetButtonUp(ConfirmStr);
}

bool Button::Fire() {
    return Input::GetButtonDown(ConfirmStr);
}

bool Button::Esc() {
    return Input::GetButtonUp(EscStr);
}

}  // namespace sw::lib::GameInput
