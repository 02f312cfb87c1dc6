#include "game/player/PlayerResourceStack.h"

#include <fmt/format.h>

#include <algorithm>
#include <any>
#include <cassert>
#include <limits>

#include "game/economy/FacilitiesManager.h"
#include "game/flow/BecomeInstance.h"
#include "game/flow/IdleConst.h"
#include "game/player/PlayerAbilities.h"
#include "game/player/PlayerRes.h"
#include "game/player/StackPulse.h"
#include "platform/core/World.h"
#include "tween/TweenExt.h"

namespace sw::game {

using platform::Ref;
using platform::Transform;
using platform::Vec3;
using tween::GameEvent;
using tween::TweenExt;

void PlayerResourceStack::Awake() {
    BecomeInstance(instance, *this);
    // By reference: a newer stack destroys this behaviour while its scene object, to which the
    // listeners are bound, lives on.
    const Ref<PlayerResourceStack> self(*this);
    TweenExt::Add(*this, GameEvent::PlayerCollectRes, [self](const platform::TweenEvent& e) {
        if (PlayerResourceStack* stack = self.Get()) stack->OnPlayerCollectRes(e);
    });
    TweenExt::Add(*this, GameEvent::PlayerAbilityUpgrade, [self] {
        if (PlayerResourceStack* stack = self.Get()) stack->UpdateStackMax();
    });
}

void PlayerResourceStack::Start() {
    UpdateStackMax();
    Init();
}

void PlayerResourceStack::UpdateStackMax() {
    // A level without abilities keeps the scene's capacity rather than a capacity of 0.
    if (PlayerAbilities::instance.IsAlive()) maxCount = PlayerAbilities::StackCount();
}

Vec3 PlayerResourceStack::SlotPosition(std::int32_t k) const {
    const std::int32_t perColumn = std::max(countY, 1);
    const std::int32_t column = k / perColumn;
    const std::int32_t row = k % perColumn;
    return Vec3{0, IdleConst::CrateY * static_cast<float>(row),
                -IdleConst::CrateZ * static_cast<float>(column)};
}

Transform& PlayerResourceStack::MakeAnchor(std::size_t k) {
    platform::SceneObject& anchor = GetWorld().CreateObject(fmt::format("Slot {}", k), &GetTransform());
    anchor.GetTransform().SetLocalPosition(SlotPosition(static_cast<std::int32_t>(k)));
    anchor.GetTransform().SetLocalRotation(glm::identity<platform::Quat>());
    return anchor.GetTransform();
}

Transform& PlayerResourceStack::NewAnchor() {
    Transform& anchor = MakeAnchor(anchors.size());
    anchors.emplace_back(anchor);
    return anchor;
}

Transform& PlayerResourceStack::AnchorAt(std::size_t k) {
    while (anchors.size() <= k)
        NewAnchor();
    if (Transform* anchor = anchors[k].Get()) return *anchor;
    Transform& remade = MakeAnchor(k);
    anchors[k] = Ref<Transform>(remade);
    return remade;
}

Transform& PlayerResourceStack::GetAnchor() {
    return AnchorAt(resources.size());
}

bool PlayerResourceStack::Accepts(ResourceType kind) const {
    if (IsFull()) return false;
    const FacilitiesManager* registry = FacilitiesManager::instance.Get();
    return !registry || !registry->HoldsBack(kind);
}

std::int32_t PlayerResourceStack::Count() const {
    auto units = static_cast<std::int64_t>(resources.size());
    for (const auto& [kind, hidden] : unshown_)
        units += hidden;
    return static_cast<std::int32_t>(std::min<std::int64_t>(units, std::numeric_limits<std::int32_t>::max()));
}

ResourceObject* PlayerResourceStack::GetLastRes(ResourceType resType) {
    for (auto it = resources.rbegin(); it != resources.rend(); ++it) {
        ResourceObject* item = it->Get();
        if (item && item->type == resType) return item;
    }
    const auto hidden = unshown_.find(resType);
    if (hidden == unshown_.end() || hidden->second <= 0) return nullptr;
    // One slot past MAX_SHOWN at most, and only until the caller takes the item off.
    ResourceObject* item = SpawnOnNextSlot(resType);
    if (item && --hidden->second == 0) unshown_.erase(hidden);
    return item;
}

ResourceObject* PlayerResourceStack::SpawnOnNextSlot(ResourceType resType) {
    ResourceObject* item = ResourceObject::Spawn(resType, GetAnchor());
    if (item) resources.emplace_back(*item);
    return item;
}

void PlayerResourceStack::Init() {
    // A rebuild replaces what the stack held. Items left behind would be counted by nobody and
    // still be drawn, and one still flying in would land on a slot a new item already fills.
    for (const Ref<ResourceObject>& held : resources) {
        if (ResourceObject* item = held.Get()) item->Discard();
    }
    resources.clear();
    unshown_.clear();
    if (const PlayerRes* wallet = PlayerRes::instance.Get()) {
        for (const auto& [kind, stored] : wallet->saveResources) {
            std::int64_t left = std::max(PlayerRes::GetRes(kind), 0);
            // A kind the catalogue has no item for shows (and counts) nothing, as before any cap.
            while (left > 0 && std::ssize(resources) < MAX_SHOWN && SpawnOnNextSlot(kind))
                --left;
            if (left > 0 && std::ssize(resources) >= MAX_SHOWN) unshown_[kind] += left;
        }
    }
    ShowMaxLabel(IsFull());
}

bool PlayerResourceStack::InitRes(ResourceType resType) {
    if (std::ssize(resources) >= MAX_SHOWN) {
        unshown_[resType] += 1;
        return true;
    }
    return SpawnOnNextSlot(resType) != nullptr;
}

void PlayerResourceStack::OnPlayerCollectRes(const platform::TweenEvent& e) {
    if (IsFull()) return;
    const auto* data = std::any_cast<ResourceObject*>(&e.data);
    assert(data && *data && "PlayerCollectRes carries the item as a ResourceObject*");
    if (!data || !*data) return;
    ResourceObject& item = **data;
    if (std::ssize(resources) >= MAX_SHOWN) {
        // A capacity above what the stack shows: counted, and the item sinks into the top slot.
        item.FlyToUseUp(AnchorAt(resources.size() - 1));
        unshown_[item.type] += 1;
    } else {
        item.FlyToTarget(GetAnchor());
        resources.emplace_back(item);
    }
    item.taptic = true;
    PulseStack(*this, PICKUP_SQUASH);
    PlayerRes::Add(item.type, 1);
    if (IsFull()) ShowMaxLabel(true);
}

void PlayerResourceStack::DonateRes(ResourceObject& resObj) {
    const Ref<ResourceObject> donated(resObj);
    const auto it = std::find(resources.rbegin(), resources.rend(), donated);
    if (it == resources.rend()) return;
    PlayerRes::Minus(resObj.type, 1);
    resources.erase(std::next(it).base());
    DelayReposition();
    ShowMaxLabel(false);
}

void PlayerResourceStack::DelayReposition() {
    if (delayRepositionTween.isTweening()) return;
    const Ref<PlayerResourceStack> self(*this);
    TweenExt::setTweenId(TweenExt::After(*this, REPOSITION_DELAY,
                                         [self] {
                                             if (PlayerResourceStack* stack = self.Get()) stack->RePosition();
                                         }),
                         delayRepositionTween);
}

void PlayerResourceStack::RePosition() {
    for (std::size_t i = 0; i < resources.size(); ++i) {
        ResourceObject* item = resources[i].Get();
        if (!item) continue;
        Transform& slot = AnchorAt(i);
        if (item->IsFlying()) {
            // Snapping a flying item would not hold: its arrival parents it to the slot it was
            // sent to. Send it on to its new slot instead.
            if (item->target.Get() != &slot) {
                const bool taptic = item->taptic;
                item->FlyToTarget(slot);
                item->taptic = taptic;
            }
            continue;
        }
        item->GetTransform().SetParent(&slot, true);
        item->GetTransform().SetLocalPosition(Vec3{0, 0, 0});
    }
    // The slots the donations freed go to hidden units, so the stack shows what it carries.
    for (auto hidden = unshown_.begin(); hidden != unshown_.end() && std::ssize(resources) < MAX_SHOWN;) {
        if (!SpawnOnNextSlot(hidden->first)) {
            ++hidden;
            continue;
        }
        if (--hidden->second == 0) hidden = unshown_.erase(hidden);
    }
}

void PlayerResourceStack::ShowMaxLabel(bool shown) {
    if (platform::SceneObject* label = maxLabel.Get()) label->SetActive(shown);
}

}  // namespace sw::game
