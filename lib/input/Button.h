#pragma once
// The named buttons a game asks about, by edge: a confirm or an escape counts when the button
// comes up (a press the player thinks better of can still slide off), a fire when it goes down.

#include <string_view>

namespace sw::lib::GameInput {

class Button {
  public:
    Button() = delete;

    static constexpr std::string_view ConfirmStr = "Confirm";
    static constexpr std::string_view EscStr = "Esc";

    // "Confirm" was released this frame.
    [[nodiscard]] static bool Confirm();
    // "Confirm" was pressed this frame.
    [[nodiscard]] static bool Fire();
    // "Esc" was released this frame.
    [[nodiscard]] static bool Esc();
};

}  // namespace sw::lib::GameInput
