#pragma once
// One swipe per press of a direction: when the "Horizontal"/"Vertical" axes leave rest,
// `OnDelta` gets their direction (unit length) once; nothing more is sent until both axes are
// back at rest. Menus and grid moves use it where a held key must not repeat.

#include <string_view>

#include "lib/input/Vec2Event.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace sw::lib {

class SwipeWrapper : public platform::Behaviour {
  public:
    static constexpr std::string_view HorizontalStr = "Horizontal";
    static constexpr std::string_view VerticalStr = "Vertical";

    Vec2Event OnDelta;
    bool axisInputing = false;  // a direction is held and was already reported
    platform::Vec2 swipeVector{0, 0};

    [[nodiscard]] static bool horizonAxisInput();
    [[nodiscard]] static bool verticalAxisInput();

    void Update() override;
};

}  // namespace sw::lib
