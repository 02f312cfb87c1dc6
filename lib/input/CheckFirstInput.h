#pragma once
// Announces that the player has begun: the first frame with a "Confirm" press or a pushed
// "Shoulder", "Horizontal" or "Vertical" axis broadcasts LevelStart, once; the behaviour then
// switches itself off. Each level scene has one, so every level starts once.

#include <string_view>

#include "platform/core/Behaviour.h"

namespace sw::lib {

class CheckFirstInput : public platform::Behaviour {
  public:
    static constexpr std::string_view HorizontalStr = "Horizontal";
    static constexpr std::string_view VerticalStr = "Vertical";
    static constexpr std::string_view ShoulderStr = "Shoulder";

    // Switches off and broadcasts LevelStart, as the first input does.
    void Trigger();

    void Update() override;
};

}  // namespace sw::lib
