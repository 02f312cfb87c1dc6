#pragma once
// The floating "+N" of the economy: an amount and the catalogue's icon text for the kind ("+5" and
// the coin's inline icon), shown by the level's label pool at a point in the world.

#include <cstdint>
#include <string>

#include "game/economy/ResourceType.h"
#include "platform/core/Math.h"

namespace sw::game {

class GainLabel {
  public:
    GainLabel() = delete;

    // Where the label floats from the point, in world units: above it and towards the play
    // camera (which looks north), so that a carried stack or a customer does not hide it.
    static constexpr platform::Vec3 OFFSET{0, 3.0f, -1.5f};

    // "+N icon", or "+N" when the catalogue has no icon text for the kind.
    [[nodiscard]] static std::string Text(ResourceType type, std::int32_t amount);
    // Nothing for an amount of zero or less.
    static void Show(const platform::Vec3& at, ResourceType type, std::int32_t amount);
};

}  // namespace sw::game
