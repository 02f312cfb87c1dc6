#pragma once
// A two-axis direction for games that steer: the on-screen joystick on the same object when there
// is one and it is pushed, otherwise the named axes ("Horizontal", "Vertical": keys, a stick).
// The newest Direction to wake is the one in use; an older live one is destroyed.
//
//   const Vec2 way{GameInput::Direction::x(), GameInput::Direction::y()};

#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/ui/OnScreenJoystick.h"

namespace sw::lib::GameInput {

class Direction : public platform::Behaviour {
  public:
    static constexpr std::string_view HorizontalStr = "Horizontal";
    static constexpr std::string_view VerticalStr = "Vertical";

    static inline platform::Ref<Direction> instance;
    // Set while an enabled Direction has a joystick.
    static inline bool hasVirtualJoystick = false;
    // The values last returned.
    static inline float _horizontal = 0;
    static inline float _vertical = 0;

    platform::Ref<platform::OnScreenJoystick> joystick;

    [[nodiscard]] static float x();
    [[nodiscard]] static float y();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    // The joystick's axis, when it is there and pushed; else nothing.
    [[nodiscard]] static bool FromJoystick(float& value, bool horizontal);
};

}  // namespace sw::lib::GameInput
