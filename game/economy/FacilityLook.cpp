/*
 * Turns a facility's level into what is seen: one skin picked from a list by level, and a bubble
 * text with the coins owed and the next level.
 */
#include "game/economy/FacilityLook.h"

#include <fmt/format.h>

#include "game/flow/IdleConst.h"

namespace sw::game {

platform::SceneObject* SkinOfLevel(const std::vector<platform::Ref<platform::SceneObject>>& skins,
                                   std::int32_t level) {
    if (level < 0 || static_cast<std::size_t>(level) >= skins.size()) return nullptr;
    return skins[static_cast<std::size_t>(level)].Get();
}

void ShowSkinOfLevel(const std::vector<platform::Ref<platform::SceneObject>>& skins, std::int32_t level) {
    // Hiding every skin first means that a level outside the list leaves none showing.
    for (const platform::Ref<platform::SceneObject>& skin : skins) {
        if (platform::SceneObject* look = skin.Get()) look->SetActive(false);
    }
    if (platform::SceneObject* skin = SkinOfLevel(skins, level)) skin->SetActive(true);
}

void ShowUpgradeCost(InfoBubble* bubble, const FacilityData& record) {
    if (!bubble) return;
    bubble->SetString1(fmt::format("{} {}", record.upgradeReqAmount, IdleConst::CoinIcon()));
    // A record at level 0 reads LV1, the level being bought.
    bubble->SetString2(fmt::format("LV{}", record.level + 1));
}

}  // namespace sw::game
