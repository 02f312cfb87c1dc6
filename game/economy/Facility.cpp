#include "game/economy/Facility.h"

#include <algorithm>
#include <any>
#include <utility>

#include "game/economy/FacilityUnlockCondition.h"
#include "game/flow/IdleDataManager.h"
#include "game/flow/SaveKeys.h"
#include "game/player/PlayerRes.h"
#include "game/player/PlayerResourceStack.h"
#include "game/player/ResourceObject.h"
#include "lib/util/GameUtil.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/haptics/HapticsService.h"
#include "platform/save/SaveService.h"
#include "tween/TweenExt.h"

namespace sw::game {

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

void Facility::LoadData() {
    const std::string id = Identifier();
    const platform::SaveStore& store = platform::SaveService::Store(GetWorld());
    const std::string key = SaveKeys::Facility(id);
    // A stored value of the wrong shape reads as absent (the store logs it): the facility then
    // starts as if it had never been saved rather than half-loaded.
    if (!id.empty() && store.HasKey(key) && store.LoadInto(key, *this)) return;
    OnNoSaveData();
}

void Facility::SaveData() {
    const std::string id = Identifier();
    if (id.empty()) return;
    platform::SaveService::Store(GetWorld()).SaveMembers(SaveKeys::Facility(id), *this, {"mainData"});
}

void Facility::ClearData() {
    const std::string id = Identifier();
    if (id.empty()) return;
    platform::SaveService::Store(GetWorld()).Delete(SaveKeys::Facility(id));
}

void Facility::SaveTimeStamp() {
    mainData.timestamp = IdleDataManager::GetTimestamp();
}

void Facility::GainLevel() {
    mainData.level += 1;
    SaveTimeStamp();
    ReadMainDataFromDataSheet();
    SaveData();
}

bool Facility::PayOneTowardUpgrade(ResourceType kind) {
    PlayerResourceStack* stack = PlayerResourceStack::instance.Get();
    if (!stack || mainData.upgradeReqAmount <= 0 || !PlayerRes::HasRes(kind)) return false;
    ResourceObject* item = stack->GetLastRes(kind);
    if (!item) return false;
    stack->DonateRes(*item);
    item->FlyToUseUp(GetTransform());
    mainData.upgradeReqAmount -= 1;
    SaveData();
    return true;
}

void Facility::StartZoneLoop(tween::TweenID& handle, float period, std::function<void()> tick) {
    tween::TweenExt::setTweenId(
        tween::TweenExt::Every(*this, period, std::move(tick)).SetOnCompleteOnStart(true), handle);
}

void Facility::AnnounceLevelGained() {
    platform::HapticsService::Of(GetWorld()).Play(platform::HapticPattern::Success);
    tween::TweenExt::Dispatch(*this, tween::GameEvent::FacilityUpgraded,
                              std::any(static_cast<platform::Object*>(this)));
}

void Facility::ReadMainDataFromDataSheet() {
    const IdleDataSheet* sheet = dataSheet.Get();
    const std::size_t rows = sheet ? sheet->facilityDiskDatas.size() : 0;
    const std::int64_t level = mainData.level;
    if (rows == 0) {
        platform::LogError("Facility '{}': no data-sheet row for level {} (the sheet {})",
                           GetSceneObject().GetName(), level, sheet ? "has no rows" : "is missing");
        return;
    }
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
