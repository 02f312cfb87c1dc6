#pragma once
// What an upgradable facility shows of its level: one skin per level, and a bubble with the cost
// of the next level and its number.

#include <cstdint>
#include <vector>

#include "game/economy/FacilityData.h"
#include "game/economy/InfoBubble.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"

namespace sw::game {

// The skin of this level, if the list has one.
[[nodiscard]] platform::SceneObject* SkinOfLevel(
    const std::vector<platform::Ref<platform::SceneObject>>& skins, std::int32_t level);
// Shows the skin of this level and hides the others.
void ShowSkinOfLevel(const std::vector<platform::Ref<platform::SceneObject>>& skins, std::int32_t level);
// "<coins still owed> <coin icon>" and "LV<next level>".
void ShowUpgradeCost(InfoBubble* bubble, const FacilityData& record);

}  // namespace sw::game
