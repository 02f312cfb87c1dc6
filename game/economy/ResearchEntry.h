#pragma once
// One step of a research facility's table: what the step costs and in which kind it is paid.
// Entry i is the step that takes the facility from level i to level i + 1.

#include <cstdint>
#include <string>

#include "game/economy/ResourceType.h"
#include "platform/scene/FieldCodec.h"

namespace sw::game {

struct ResearchEntry {
    // Units still to pay when the step begins.
    std::int32_t resAmount = 0;
    // The kind the step is paid in; coins unless the scene names another.
    ResourceType resType = ResourceType::Coin;
    // The picture the bubble shows while this step is open (an image under assets/); may be empty.
    std::string sprite;

    static void Describe(platform::StructBuilder<ResearchEntry>& b);
};

}  // namespace sw::game
