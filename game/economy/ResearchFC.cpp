/*
 * Takes payment for the open research step and raises the level once it is paid off. Entering the
 * upgrade zone starts a loop; its tick takes one unit, redraws the bubble, tests for a finished
 * step and then saves. `mainData.level` picks the entry and `mainData.upgradeReqAmount` holds what
 * is still owed, so a change of level has to refill the amount from the new entry.
 */
#include "game/economy/ResearchFC.h"

#include <fmt/format.h>

#include "game/flow/IdleConst.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "tween/TweenExt.h"

namespace sw::game {

using tween::GameEvent;
using tween::TweenExt;

const ResearchEntry* ResearchFC::currentResearch() const {
    const std::int32_t level = mainData.level;
    if (level < 0 || static_cast<std::size_t>(level) >= researchEntries.size()) return nullptr;
    return &researchEntries[static_cast<std::size_t>(level)];
}

bool ResearchFC::isResearchDone() const {
    return isMaxLevel() || !currentResearch();
}

bool ResearchFC::Takes(ResourceType kind) const {
    const ResearchEntry* step = currentResearch();
    // isResearchDone comes first because it is true when `step` is null, which keeps the
    // dereference behind it valid.
    return !isResearchDone() && step->resType == kind && mainData.upgradeReqAmount > 0;
}

// With three entries and a sheet whose last level is 3, a facility at level 0 looks at entries 1
// and 2.
bool ResearchFC::TakesLater(ResourceType kind) const {
    const IdleDataSheet* sheet = dataSheet.Get();
    if (!sheet) return false;
    // Entry i is paid at level i, and the sheet's last level has none.
    for (std::int32_t i = mainData.level + 1; !sheet->IsMaxLevel(i) && i < std::ssize(researchEntries); ++i) {
        if (researchEntries[static_cast<std::size_t>(i)].resType == kind) return true;
    }
    return false;
}

void ResearchFC::OnNoSaveData() {
    CheckResearchTable();
    ReadMainDataFromDataSheet();
    // Written after the sheet row is read, so the entry's cost is the one that stands.
    if (const ResearchEntry* step = currentResearch()) mainData.upgradeReqAmount = step->resAmount;
}

void ResearchFC::Start() {
    CheckResearchTable();
    UpdateUpgradeInfoBubble();
    UpdateMainSprite();
}

void ResearchFC::CheckResearchTable() {
    if (tableChecked_) return;
    tableChecked_ = true;
    const IdleDataSheet* sheet = dataSheet.Get();
    const std::size_t rows = sheet ? sheet->facilityDiskDatas.size() : 0;
    // A sheet of 5 rows ends at level 4 and needs 4 entries, for levels 0 to 3. Zero rows is
    // tested first because `rows` is unsigned and 0 - 1 would wrap to a huge number.
    if (rows == 0 || researchEntries.size() >= rows - 1) return;
    platform::LogError(
        "ResearchFC '{}': {} research entries for a data sheet of {} rows (one entry a level below the "
        "last is needed); research stops at level {}",
        GetSceneObject().GetName(), researchEntries.size(), rows, researchEntries.size());
}

// ---- Payment: one unit of the open step's kind a tick.

void ResearchFC::OnPlayerUpgradeEnter(platform::Collider& /*other*/) {
    if (isResearchDone()) return;
    StartZoneLoop(resDispatchTween, PAYMENT_PERIOD, [this] { PaymentTick(); });
}

void ResearchFC::OnPlayerUpgradeExit(platform::Collider& /*other*/) {
    resDispatchTween.Cancel();
}

void ResearchFC::PaymentTick() {
    const ResearchEntry* step = currentResearch();
    // Read before CheckUpgraded, which may raise the level, so the save receives the level this
    // unit was paid at.
    const std::int32_t levelBefore = mainData.level;
    if (!step || !PayOneTowardUpgrade(step->resType)) return;
    UpdateUpgradeInfoBubble();
    CheckUpgraded();
    SaveUpgradePayment(levelBefore);
}

void ResearchFC::CheckUpgraded() {
    if (mainData.upgradeReqAmount > 0) return;
    // Ends the loop with the step, so paying for the next one takes a new entry into the zone.
    resDispatchTween.Cancel();
    UpgradeFacility();
}

void ResearchFC::UpgradeFacility() {
    if (isResearchDone()) return;
    GainLevel();
    // GainLevel took the sheet's cost; a research step costs what its entry says.
    if (!isResearchDone()) mainData.upgradeReqAmount = currentResearch()->resAmount;
    UpdateUpgradeInfoBubble();
    UpdateMainSprite();

    AnnounceLevelGained();
}

// ---- Bubble

void ResearchFC::OnPlayerInfoEnter(platform::Collider& /*other*/) {
    if (InfoBubble* bubble = infoBubble.Get()) bubble->ToLargeSize();
}

void ResearchFC::OnPlayerInfoExit(platform::Collider& /*other*/) {
    if (InfoBubble* bubble = infoBubble.Get()) bubble->ToSmallSize();
}

void ResearchFC::UpdateUpgradeInfoBubble() {
    InfoBubble* bubble = infoBubble.Get();
    if (!bubble) return;
    const bool done = isResearchDone();
    bubble->GetSceneObject().SetActive(!done);
    if (done) return;
    bubble->SetString1(
        fmt::format("{} {}", mainData.upgradeReqAmount, IdleConst::GetResIcon(currentResearch()->resType)));
}

void ResearchFC::UpdateMainSprite() {
    InfoBubble* bubble = infoBubble.Get();
    if (!bubble || isResearchDone()) return;
    const std::string& sprite = currentResearch()->sprite;
    // An entry without a picture leaves the previous step's picture in the bubble.
    if (!sprite.empty()) bubble->SetSprite1(sprite);
}

}  // namespace sw::game
