#include "game/economy/ResourcePile.h"

#include <fmt/format.h>

#include <algorithm>
#include <any>

#include "game/flow/IdleConst.h"
#include "game/player/PlayerResourceStack.h"
#include "platform/core/World.h"
#include "tween/TweenExt.h"

namespace sw::game {

using platform::Ref;
using platform::Transform;
using platform::Vec3;

Vec3 ResourcePile::GetTargetPos(std::int32_t idx) const {
    // A grid of no cells is a setup slip; one cell a row (or a layer) keeps the pile visible.
    const std::int32_t perRow = std::max(countX, 1);
    const std::int32_t perLayer = perRow * std::max(countZ, 1);
    const std::int32_t layer = idx / perLayer;
    const std::int32_t rem = idx - layer * perLayer;
    const std::int32_t row = rem / perRow;
    const std::int32_t column = rem - row * perRow;
    return Vec3{IdleConst::CrateX * static_cast<float>(column), IdleConst::CrateY * static_cast<float>(layer),
                -IdleConst::CrateZ * static_cast<float>(row)};
}

Transform& ResourcePile::MakeAnchor(std::int32_t index) {
    platform::SceneObject& anchor = GetWorld().CreateObject(fmt::format("Anchor {}", index), &GetTransform());
    anchor.GetTransform().SetLocalPosition(GetTargetPos(index));
    return anchor.GetTransform();
}

Transform& ResourcePile::GetAnchor(std::int32_t anchorIndex) {
    const auto index = static_cast<std::size_t>(std::max(anchorIndex, 0));
    while (anchors.size() <= index)
        anchors.emplace_back(MakeAnchor(static_cast<std::int32_t>(anchors.size())));
    if (Transform* anchor = anchors[index].Get()) return *anchor;
    // An anchor destroyed from outside: made again where it belongs.
    Transform& remade = MakeAnchor(static_cast<std::int32_t>(index));
    anchors[index] = Ref<Transform>(remade);
    return remade;
}

void ResourcePile::SetMaxAmount(std::int32_t max) {
    maxAmount = max;
    CheckFullLabel();
}

void ResourcePile::CheckFullLabel() {
    if (platform::SceneObject* label = maxLabel.Get()) label->SetActive(isFull());
}

void ResourcePile::InitRes(std::int32_t amount) {
    std::int64_t left = std::max(amount, 0);
    // From the first free cell, so that a pile that already holds items is not overlaid.
    while (left > 0 && std::ssize(objectList) < MAX_SHOWN) {
        ResourceObject* item =
            ResourceObject::Spawn(resType, GetAnchor(static_cast<std::int32_t>(objectList.size())));
        // A kind the catalogue has no item for shows (and counts) nothing; no use trying again.
        if (!item) {
            left = 0;
            break;
        }
        objectList.emplace_back(*item);
        --left;
    }
    unshown_ += left;
    CheckFullLabel();
}

void ResourcePile::ReceiveRes(ResourceObject& resObj) {
    const auto cell = static_cast<std::int32_t>(objectList.size());
    if (cell >= MAX_SHOWN) {
        // No cell left to show it in: counted, and its item sinks into the top of the pile.
        ++unshown_;
        CheckFullLabel();
        resObj.FlyToUseUp(GetAnchor(MAX_SHOWN - 1)).SetTime(RECEIVE_TIME);
        return;
    }
    objectList.emplace_back(resObj);
    CheckFullLabel();
    resObj.FlyToTarget(GetAnchor(cell)).SetTime(RECEIVE_TIME);
}

ResourceObject* ResourcePile::TakeTop() {
    // Items destroyed from outside may have left only hidden units.
    if (objectList.empty()) ShowUnshown();
    ResourceObject* top = nullptr;
    while (!top && !objectList.empty()) {
        top = objectList.back().Get();
        objectList.pop_back();
    }
    ShowUnshown();
    return top;
}

void ResourcePile::ShowUnshown() {
    while (unshown_ > 0 && std::ssize(objectList) < MAX_SHOWN) {
        ResourceObject* item =
            ResourceObject::Spawn(resType, GetAnchor(static_cast<std::int32_t>(objectList.size())));
        if (!item) return;
        objectList.emplace_back(*item);
        --unshown_;
    }
}

void ResourcePile::SendRes(Transform& target) {
    ResourceObject* item = TakeTop();
    if (!item) return;
    CheckFullLabel();
    item->FlyToUseUp(target);
}

void ResourcePile::SendProduct(Transform& target) {
    ResourceObject* item = TakeTop();
    if (!item) return;
    CheckFullLabel();
    item->spawnProduct = true;
    item->FlyToUseUp(target).SetTime(PRODUCT_TIME);
}

void ResourcePile::SendToPlayer() {
    const PlayerResourceStack* stack = PlayerResourceStack::instance.Get();
    if (count() <= 0 || !stack || !stack->Accepts(resType)) return;
    ResourceObject* item = TakeTop();
    if (!item) return;
    CheckFullLabel();
    tween::TweenExt::Dispatch(*this, tween::GameEvent::PlayerCollectRes, std::any(item));
}

void ResourcePile::ClearPile() {
    for (auto it = objectList.rbegin(); it != objectList.rend(); ++it) {
        if (ResourceObject* item = it->Get()) item->Discard();
    }
    objectList.clear();
    unshown_ = 0;
    CheckFullLabel();
}

}  // namespace sw::game
