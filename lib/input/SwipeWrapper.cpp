/*
 * Polls both axes on every Update and latches axisInputing at the first non-zero reading, so a
 * held direction invokes OnDelta once.
 */
#include "lib/input/SwipeWrapper.h"

#include "platform/core/Input.h"

namespace sw::lib {

using platform::Input;

bool SwipeWrapper::horizonAxisInput() {
    return Input::GetAxis(HorizontalStr) != 0;
}

bool SwipeWrapper::verticalAxisInput() {
    return Input::GetAxis(VerticalStr) != 0;
}

void SwipeWrapper::Update() {
    if (axisInputing) {
        if (!horizonAxisInput() && !verticalAxisInput()) axisInputing = false;
        return;
    }
    if (!horizonAxisInput() && !verticalAxisInput()) return;
    axisInputing = true;
    // Both axes at zero returned above, so normalize never divides by a zero length.
    swipeVector = glm::normalize(platform::Vec2(Input::GetAxis(HorizontalStr), Input::GetAxis(VerticalStr)));
    if (IsEnabled() && OnDelta) OnDelta.Invoke(swipeVector);
}

}  // namespace sw::lib
