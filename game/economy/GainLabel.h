#pragma once
// The floating "+N" of the economy: an amount and the catalogue's word for the kind ("+5 coins"),
// shown by the level's label pool at a point in the world.

#include <cstdint>
#include <string>

#include "game/economy/ResourceType.h"
#include "platform/core/Math.h"

namespace sw::game {

class GainLabel {
  public:
    GainLabel() = delete;

    // How high above the point the label floats, in world units.
    static constexpr float RISE = 2.2f;

    // "+N word", or "+N" when the catalogue has no word for the kind.
    [[nodiscard]] static std::string Text(ResourceType type, std::int32_t amount);
    // Nothing for an amount of zero or less.
    static void Show(const platform::Vec3& at, ResourceType type, std::int32_t amount);
};

}  // namespace sw::game
