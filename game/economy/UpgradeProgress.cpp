#include "game/economy/UpgradeProgress.h"

#include <algorithm>

#include "game/economy/ResearchFC.h"
#include "platform/core/SceneObject.h"

namespace sw::game {

std::int32_t UpgradeProgress::LevelPrice(const Facility& facility) {
    const FacilityData& data = facility.mainData;
    std::int32_t price = 0;
    if (const auto* research = dynamic_cast<const ResearchFC*>(&facility)) {
        if (const ResearchEntry* step = research->currentResearch()) price = step->resAmount;
    } else if (const IdleDataSheet* sheet = facility.dataSheet.Get()) {
        const auto& rows = sheet->facilityDiskDatas;
        if (data.level >= 0 && static_cast<std::size_t>(data.level) < rows.size())
            price = rows[static_cast<std::size_t>(data.level)].upgradeReqAmount;
    }
    return std::max(price, data.upgradeReqAmount);
}

void UpgradeProgress::DrawUpdate() {
    const Facility* owner = facility.Get();
    lib::ProgressBar* progress = bar.Get();
    if (!owner || !progress) return;
    const FacilityData& data = owner->mainData;
    platform::SceneObject& shown = progress->GetSceneObject();
    if (shown.IsActiveSelf() == owner->isMaxLevel()) shown.SetActive(!owner->isMaxLevel());
    if (data.level == shownLevel_ && data.upgradeReqAmount == shownOwed_) return;
    shownLevel_ = data.level;
    shownOwed_ = data.upgradeReqAmount;
    const std::int32_t price = LevelPrice(*owner);
    // Set, not animated: a payment comes every tenth of a second, which already reads as a
    // steady fill, and an animation would add a tween to the game's timers.
    progress->SetMinMax(0, static_cast<float>(price));
    progress->SetProgress(static_cast<float>(price - data.upgradeReqAmount));
}

}  // namespace sw::game
