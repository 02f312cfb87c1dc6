#include "game/economy/TreasureFC.h"

#include "game/flow/IdleConst.h"
#include "game/player/PlayerResourceStack.h"
#include "platform/core/SceneObject.h"
#include "platform/pool/ObjectPool.h"
#include "tween/TweenExt.h"

namespace sw::game {

using tween::TweenExt;

void TreasureFC::OnNoSaveData() {
    ReadMainDataFromDataSheet();
    mainData.productAmount = mainData.productAmountMax;
}

void TreasureFC::CheckUnlockBuilding() {
    GetSceneObject().SetActive(!isPicked());
}

void TreasureFC::Start() {
    if (isPicked()) {
        GetSceneObject().SetActive(false);
        return;
    }
    if (ResourcePile* pile = resourcePile.Get()) pile->InitRes(mainData.productAmount);
    EnsureErupt();
}

void TreasureFC::EnsureErupt() {
    if (erupt) return;
    const ResourcePile* pile = resourcePile.Get();
    platform::SceneObject* item = pile ? IdleConst::GetResTemplate(pile->resType) : nullptr;
    if (!item) return;
    // A pool of its own: returning the burst's copies must not touch the goods of the stack and
    // the piles, which come from the item's shared pool.
    platform::ObjectPool& pool = GetSceneObject().AddComponent<platform::ObjectPool>();
    pool.templateObject = platform::Ref<platform::SceneObject>(*item);
    lib::ObjectErupt& made = GetSceneObject().AddComponent<lib::ObjectErupt>();
    made.objectPool = platform::Ref<platform::ObjectPool>(pool);
    erupt = platform::Ref<lib::ObjectErupt>(made);
}

void TreasureFC::Burst() {
    lib::ObjectErupt* burst = erupt.Get();
    PlayerResourceStack* stack = PlayerResourceStack::instance.Get();
    if (!burst || !stack) return;
    burst->target = platform::Ref<platform::Transform>(stack->GetTransform());
    burst->Spread(eruptCount, ERUPT_DELAY);
}

void TreasureFC::OnPlayerCollectEnter(platform::Collider& /*other*/) {
    StartZoneLoop(resDispatchTween, COLLECT_PERIOD, [this] { CollectTick(); });
}

void TreasureFC::OnPlayerCollectExit(platform::Collider& /*other*/) {
    resDispatchTween.Cancel();
}

void TreasureFC::CollectTick() {
    const PlayerResourceStack* stack = PlayerResourceStack::instance.Get();
    ResourcePile* pile = resourcePile.Get();
    if (!stack || !pile || stack->IsFull() || isPicked()) return;
    // Count only an item that really left the pile: the player must receive every unit the
    // chest gives up, also when the pile shows fewer items than the count (a kind the catalogue
    // has no item for).
    const std::int32_t before = pile->count();
    pile->SendToPlayer();
    if (pile->count() == before) return;
    mainData.productAmount -= 1;
    if (isPicked()) {
        resDispatchTween.Cancel();
        Burst();
        GetSceneObject().SetActive(false);
    }
    SaveOwnershipChange(SaveReason::Chest);
}

}  // namespace sw::game
