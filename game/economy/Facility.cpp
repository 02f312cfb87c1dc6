/*
 * Keeps one facility's record in step with the save store, the data sheet and the player's stack.
 * LoadData takes the stored record and brings its numbers into range, or falls back to the sheet's
 * row for the scene's level. In a payment step the caller runs PayOneTowardUpgrade, then GainLevel
 * once nothing is owed, and finishes with SaveUpgradePayment, so that wallet and record are stored
 * together.
 */
#include "game/economy/Facility.h"

#include <algorithm>
#include <any>
#include <string_view>
#include <utility>

#include "game/economy/FacilityUnlockCondition.h"
#include "game/flow/FacilityFlash.h"
#include "game/flow/IdleDataManager.h"
#include "game/flow/IdleGameManager.h"
#include "game/flow/LoadedValue.h"
#include "game/flow/SaveKeys.h"
#include "game/player/PlayerAbilities.h"
#include "game/player/PlayerRes.h"
#include "game/player/PlayerResourceStack.h"
#include "game/player/ResourceObject.h"
#include "game/player/StackPulse.h"
#include "lib/camera/ScreenShake.h"
#include "lib/util/GameUtil.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/haptics/HapticsService.h"
#include "platform/save/SaveService.h"
#include "tween/TweenExt.h"

namespace sw::game {
namespace {

// A loaded record within the ranges play relies on: a level the sheet has a row for, amounts that
// are never negative nor near the 32-bit limit, and a cycle a production timer can run on.
void KeepInRange(FacilityData& d, const IdleDataSheet* sheet, std::string_view key) {
    const std::int64_t rows = sheet ? std::ssize(sheet->facilityDiskDatas) : 0;
    // The level is corrected first because the cycle check below uses it as a row index.
    d.level = LoadedValue::Index(d.level, rows, key, "mainData.level");
    const std::pair<std::int32_t FacilityData::*, std::string_view> counts[] = {
        {&FacilityData::rawMatAmount, "mainData.rawMatAmount"},
        {&FacilityData::rawMatAmountMax, "mainData.rawMatAmountMax"},
        {&FacilityData::rawMatAmountPerCycle, "mainData.rawMatAmountPerCycle"},
        {&FacilityData::productAmount, "mainData.productAmount"},
        {&FacilityData::productAmountMax, "mainData.productAmountMax"},
        {&FacilityData::productAmountPerCycle, "mainData.productAmountPerCycle"},
        {&FacilityData::upgradeReqAmount, "mainData.upgradeReqAmount"},
    };
    for (const auto& [field, name] : counts)
        d.*field = LoadedValue::Count(d.*field, key, name);
    // Without rows there is no sheet cycle to compare with, so the loaded cycle stays as it is.
    if (rows > 0) {
        const float sheetCycle = sheet->facilityDiskDatas[static_cast<std::size_t>(d.level)].productionCycle;
        d.productionCycle =
            LoadedValue::Positive(d.productionCycle, sheetCycle, key, "mainData.productionCycle");
    }
}

}  // namespace

std::string Facility::SAVE_KEY() const {
    return SaveKeys::Facility(Identifier());
}

bool Facility::isMaxLevel() const {
    const IdleDataSheet* sheet = dataSheet.Get();
    return !sheet || sheet->IsMaxLevel(mainData.level);
}

void Facility::OnPlayerCollectEnter(platform::Collider& /*other*/) {}
void Facility::OnPlayerCollectExit(platform::Collider& /*other*/) {}
void Facility::OnPlayerDonateEnter(platform::Collider& /*other*/) {}
void Facility::OnPlayerDonateExit(platform::Collider& /*other*/) {}
void Facility::OnPlayerInfoEnter(platform::Collider& /*other*/) {}
void Facility::OnPlayerInfoExit(platform::Collider& /*other*/) {}
void Facility::OnPlayerUpgradeEnter(platform::Collider& /*other*/) {}
void Facility::OnPlayerUpgradeExit(platform::Collider& /*other*/) {}

void Facility::OnNoSaveData() {
    ReadMainDataFromDataSheet();
}

void Facility::UnlockAtFirstTime() {}

void Facility::CheckUnlockBuilding() {
    GetSceneObject().SetActive(FacilityUnlockCondition::IsUnlocked(*this));
}

bool Facility::Takes(ResourceType kind) const {
    // A facility without a sheet counts as being at its maximum level, so it takes no coins
    // either.
    return kind == ResourceType::Coin && !isMaxLevel();
}

void Facility::LoadData() {
    // Only the first load sees the scene's record; a second one would see the stored one.
    if (!sceneLevelKnown_) {
        sceneLevel_ = mainData.level;
        sceneLevelKnown_ = true;
    }
    const std::string id = Identifier();
    const platform::SaveStore& store = platform::SaveService::Store(GetWorld());
    const std::string key = SaveKeys::Facility(id);
    // A stored value of the wrong shape reads as absent (the store logs it): the facility then
    // starts as if it had never been saved rather than half-loaded.
    if (!id.empty() && store.HasKey(key) && LoadedValue::LoadMembers(store, key, *this, {"mainData"})) {
        // Only a loaded record passes through here. Its figures are not read again from the sheet
        // on this path; the sheet's row is next copied when the facility gains a level.
        KeepInRange(mainData, dataSheet.Get(), key);
        return;
    }
    OnNoSaveData();
}

void Facility::SaveData() {
    const std::string& key = recordKey_.Of(*this);
    if (key.empty()) return;
    static const std::vector<std::string> STORED = {"mainData"};
    platform::SaveService::Store(GetWorld()).SaveMembers(key, *this, STORED);
}

void Facility::SaveRecordNow() {
    if (IsProducing()) SaveTimeStamp();
    SaveData();
}

void Facility::ClearData() {
    const std::string id = Identifier();
    // The empty identifier has to be caught before the key is built: with the prefix added the key
    // would no longer be empty, and all facilities without an identifier would share it.
    if (id.empty()) return;
    platform::SaveService::Store(GetWorld()).Delete(SaveKeys::Facility(id));
}

void Facility::SaveTimeStamp() {
    mainData.timestamp = IdleDataManager::GetTimestamp();
}

void Facility::SaveOwnershipChange(SaveReason reason) {
    // True means the game manager has dealt with the save. Otherwise the handover is written
    // directly, with whatever wallet and abilities are registered at this moment.
    if (IdleGameManager::SaveOwnershipChange(reason, *this)) return;
    IdleGameManager::WriteHandover(reason, *this, PlayerRes::instance.Get(), PlayerAbilities::instance.Get());
}

void Facility::SaveUpgradePayment(std::int32_t levelBefore) {
    // A step that began at level 2 and ends at level 3 is saved as an upgrade; one that is still
    // at level 2 is a plain payment.
    SaveOwnershipChange(mainData.level != levelBefore ? SaveReason::Upgrade : SaveReason::Payment);
}

// The level must rise before the sheet is read, as it selects the row. The read also sets the next
// price in upgradeReqAmount, while the stocks of raw material and products carry over. Call it
// only below the maximum level: with 3 rows, level 2 would become 3, and the read would log an
// error and use row 2 again.
void Facility::GainLevel() {
    mainData.level += 1;
    SaveTimeStamp();
    ReadMainDataFromDataSheet();
}

bool Facility::PayOneTowardUpgrade(ResourceType kind) {
    PlayerResourceStack* stack = PlayerResourceStack::instance.Get();
    // Every check comes before the first change, so a false result leaves both the stack and the
    // amount owed untouched.
    if (!stack || mainData.upgradeReqAmount <= 0 || !PlayerRes::HasRes(kind)) return false;
    ResourceObject* item = stack->GetLastRes(kind);
    if (!item) return false;
    stack->DonateRes(*item);
    PulseStack(*stack, PAYMENT_STRETCH);
    item->FlyToUseUp(GetTransform());
    // The debt drops in the same call that takes the item off the stack, without waiting for the
    // flight, so the next tick already sees the new amount: 3 owed becomes 2.
    mainData.upgradeReqAmount -= 1;
    return true;
}

void Facility::StartZoneLoop(tween::TweenID& handle, float period, std::function<void()> tick) {
    // SetOnCompleteOnStart brings the first tick forward; without it the player would stand in the
    // zone for a full period before anything moved.
    tween::TweenExt::setTweenId(
        tween::TweenExt::Every(*this, period, std::move(tick)).SetOnCompleteOnStart(true), handle);
}

void Facility::AnnounceLevelGained() {
    platform::HapticsService::Of(GetWorld()).Play(platform::HapticPattern::Success);
    FacilityFlash::Play(GetSceneObject());
    lib::ScreenShake::LightShake();
    // The cast matters: std::any matches the exact stored type, so a listener asking for a
    // platform::Object* would not get it from a stored Facility*.
    tween::TweenExt::Dispatch(*this, tween::GameEvent::FacilityUpgraded,
                              std::any(static_cast<platform::Object*>(this)));
}

void Facility::ReadMainDataFromDataSheet() {
    const IdleDataSheet* sheet = dataSheet.Get();
    const std::size_t rows = sheet ? sheet->facilityDiskDatas.size() : 0;
    const std::int64_t level = mainData.level;
    // This exit also protects the clamp below, whose upper bound would be -1 without rows, and
    // std::clamp is undefined when the upper bound is under the lower one.
    if (rows == 0) {
        platform::LogError("Facility '{}': no data-sheet row for level {} (the sheet {})",
                           GetSceneObject().GetName(), level, sheet ? "has no rows" : "is missing");
        return;
    }
    // With 5 rows, level 7 gives row 4 and level -1 gives row 0. Only the row is clamped;
    // mainData.level keeps its value.
    const std::int64_t row = std::clamp<std::int64_t>(level, 0, static_cast<std::int64_t>(rows) - 1);
    if (row != level) {
        platform::LogError("Facility '{}': data sheet '{}' has no row for level {}; using row {}",
                           GetSceneObject().GetName(), sheet->GetPath(), level, row);
    }
    mainData.ReadFromDisk(sheet->facilityDiskDatas[static_cast<std::size_t>(row)]);
}

std::string Facility::Identifier() const {
    return lib::GameUtil::GetGUID(*this);
}

}  // namespace sw::game
