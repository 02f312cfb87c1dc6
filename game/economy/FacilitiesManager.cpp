/*
 * Runs its passes over the level's facilities in list order, skipping entries whose reference no
 * longer resolves. Init leads into GameInit; after that two broadcast events drive the reveal of
 * hidden facilities and the deletion of records. The camera target and the joystick flag are
 * global state: LookAtSpot changes both, and EndLook puts both back, either from the timer or from
 * OnDestroy.
 */
#include "game/economy/FacilitiesManager.h"

#include "game/camera/CameraManager.h"
#include "game/flow/BecomeInstance.h"
#include "game/flow/FacilityFlash.h"
#include "game/flow/GameSounds.h"
#include "game/player/JoystickInput.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "tween/TweenExt.h"

namespace sw::game {
namespace {

using tween::GameEvent;
using tween::TweenExt;

void EndLook() {
    CameraManager::LookAtSpot(nullptr);
    JoystickInput::IsEnabled = true;
}

}  // namespace

void FacilitiesManager::Init() {
    BecomeInstance(instance, *this);
    // A repeated Init on the same manager must not add the listeners again, or each event would
    // run its handler twice.
    if (!listening_) {
        listening_ = true;
        // The listeners hold a reference, not the behaviour: a newer registry destroys this one
        // while the scene object the listeners are bound to lives on.
        const platform::Ref<FacilitiesManager> self(*this);
        TweenExt::Add(*this, GameEvent::FacilityUpgraded, [self] {
            if (FacilitiesManager* manager = self.Get()) manager->OnFacilityUpgraded();
        });
        TweenExt::Add(*this, GameEvent::LevelComplete, [self] {
            if (FacilitiesManager* manager = self.Get()) manager->OnLevelComplete();
        });
    }
    GameInit();
}

void FacilitiesManager::GameInit() {
    for (const platform::Ref<Facility>& facility : facilities) {
        if (Facility* f = facility.Get()) f->LoadData();
    }
    for (const platform::Ref<Facility>& facility : facilities) {
        if (Facility* f = facility.Get()) f->CheckUnlockBuilding();
    }
}

void FacilitiesManager::Save() {
    for (const platform::Ref<Facility>& facility : facilities) {
        if (Facility* f = facility.Get()) f->SaveRecordNow();
    }
}

void FacilitiesManager::OnLevelComplete() {
    for (const platform::Ref<Facility>& facility : facilities) {
        if (Facility* f = facility.Get()) f->ClearData();
    }
}

void FacilitiesManager::OnFacilityUpgraded() {
    for (const platform::Ref<Facility>& facility : facilities) {
        Facility* f = facility.Get();
        if (!f || f->GetSceneObject().IsActiveSelf()) continue;
        f->CheckUnlockBuilding();
        // CheckUnlockBuilding returns nothing, so the active flag is read again to learn whether
        // this pass revealed the facility.
        if (!f->GetSceneObject().IsActiveSelf()) continue;
        f->UnlockAtFirstTime();
        GameSounds::Play(GameSound::Unlock);
        FacilityFlash::Play(f->GetSceneObject());
        LookAtSpot(f->GetTransform());
    }
}

bool FacilitiesManager::HoldsBack(ResourceType kind) const {
    bool takenLater = false;
    for (const platform::Ref<Facility>& entry : facilities) {
        const Facility* facility = entry.Get();
        if (!facility) continue;
        if (facility->Takes(kind)) {
            // A visible taker settles the answer at once, even if an earlier entry had already set
            // takenLater. A facility that is itself active but sits under an inactive parent
            // counts as hidden here.
            if (facility->GetSceneObject().IsActiveInHierarchy()) return false;
            takenLater = true;
        }
        takenLater = takenLater || facility->TakesLater(kind);
    }
    return takenLater;
}

void FacilitiesManager::LookAtSpot(platform::Transform& spot) {
    if (lookTween.isTweening()) return;
    CameraManager::LookAtSpot(&spot);
    JoystickInput::IsEnabled = false;
    // The id kept in lookTween is what makes the guard above drop a second look and what lets
    // OnDestroy find the pending end.
    TweenExt::setTweenId(TweenExt::After(*this, LOOK_SECONDS, [] { EndLook(); }), lookTween);
}

void FacilitiesManager::OnDestroy() {
    // Only a running look is undone, so a joystick switched off for another reason is left alone.
    if (lookTween.isTweening()) {
        lookTween.Cancel();
        EndLook();
    }
}

}  // namespace sw::game
