/*
 * Builds the text for a gained amount and shows it through the label pool, offset from the given
 * point.
 */
#include "game/economy/GainLabel.h"

#include <fmt/format.h>

#include "game/flow/IdleConst.h"
#include "lib/feedback/LabelPool.h"

namespace sw::game {

std::string GainLabel::Text(ResourceType type, std::int32_t amount) {
    const std::string word = IdleConst::GetResIcon(type);
    // Without icon text the trailing space goes too: 5 gives just "+5".
    return word.empty() ? fmt::format("+{}", amount) : fmt::format("+{} {}", amount, word);
}

void GainLabel::Show(const platform::Vec3& at, ResourceType type, std::int32_t amount) {
    if (amount <= 0) return;
    lib::LabelPool::Show(at + OFFSET, Text(type, amount));
}

}  // namespace sw::game
