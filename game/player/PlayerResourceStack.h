#pragma once
// The items on the character's back: one ResourceObject per unit counted in the wallet, laid out
// in columns of `countY` slots. Slot k sits in column k / countY, row k % countY, at local
// (0, CrateY x row, -CrateZ x column): columns rise 0.5 apart and each further column stands 0.5
// behind the previous one. Each slot has one anchor, made on demand and kept for the level.
//
// `resources` holds the carried items oldest first, including those still flying onto their slot.
// It holds at most MAX_SHOWN items: the units beyond are counted per kind without an item (a saved
// wallet of millions must not cost an object each), so the items of a kind plus its hidden units
// always number the wallet's count of that kind, and Count() is every carried unit. Hidden units
// come forward as items leave: GetLastRes builds one when no item of the kind is shown, and the
// re-layout after donations fills the freed slots. Collecting (the
// PlayerCollectRes event, whose data is the ResourceObject*) flies the item onto the next slot and
// adds one to the wallet; DonateRes takes one off (wallet - 1) for a caller that flies it away.
// The gaps donations leave close one second after the first of them.
//
// The capacity `maxCount` is the stack-count ability. Senders test Accepts(kind) before sending: a
// collect while full is ignored. A wallet loaded above capacity is still shown whole.

#include <cstdint>
#include <map>
#include <vector>

#include "game/economy/ResourceType.h"
#include "game/player/ResourceObject.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/tween_engine/TweenEventTable.h"
#include "tween/TweenID.h"

namespace sw::game {

class PlayerResourceStack : public platform::Behaviour {
  public:
    static inline platform::Ref<PlayerResourceStack> instance;

    // Seconds from a donation to the re-layout that closes its gap.
    static constexpr float REPOSITION_DELAY = 1.0f;
    // Far above every capacity the ability tables give, so that play shows every unit.
    static constexpr std::int32_t MAX_SHOWN = 500;

    std::int32_t countY = 10;
    // The "full" marker, shown while the stack is full.
    platform::Ref<platform::SceneObject> maxLabel;
    // anchors[k] is slot k.
    std::vector<platform::Ref<platform::Transform>> anchors;
    // Oldest first; the last is the top.
    std::vector<platform::Ref<ResourceObject>> resources;
    std::int32_t maxCount = 10;
    tween::TweenID delayRepositionTween;

    [[nodiscard]] bool IsFull() const { return Count() >= maxCount; }
    [[nodiscard]] bool IsEmpty() const { return Count() <= 0; }
    // Whether an item of the kind may join the stack now: there is room, and the level does not
    // hold the kind back for a taker that is still to open (FacilitiesManager::HoldsBack).
    [[nodiscard]] bool Accepts(ResourceType kind) const;
    // Every carried unit, shown or not.
    [[nodiscard]] std::int32_t Count() const;
    // The topmost carried item of the kind; null when none is carried. When only hidden units of
    // the kind are carried, one of them gets its item on the next slot.
    [[nodiscard]] ResourceObject* GetLastRes(ResourceType resType);
    // Takes a carried item off the stack (wallet - 1) for the caller to fly elsewhere. An item
    // that is not on this stack is left alone.
    void DonateRes(ResourceObject& resObj);

    // The anchor of the next free slot, made when missing.
    platform::Transform& GetAnchor();
    // Makes the anchor of the first slot that has none (slot anchors.size()) and appends it.
    platform::Transform& NewAnchor();
    // The local position of slot k.
    [[nodiscard]] platform::Vec3 SlotPosition(std::int32_t k) const;

    // Rebuilds the stack from the wallet: every counted unit, whatever the capacity, with items
    // for the first MAX_SHOWN. The items held before, flying ones included, are destroyed.
    void Init();
    // Puts a new item of the kind on the next slot at once (counts a hidden unit when the stack
    // shows MAX_SHOWN already). False when the catalogue has no item for the kind.
    bool InitRes(ResourceType resType);
    // Every item onto the slot of its index; then hidden units fill the free slots.
    void RePosition();
    // A re-layout one second from now, unless one is pending already.
    void DelayReposition();
    void UpdateStackMax();
    void OnPlayerCollectRes(const platform::TweenEvent& e);

    void Start() override;

    static void Reflect(platform::TypeBuilder<PlayerResourceStack>& t) {
        t.Field("countY", &PlayerResourceStack::countY)
            .Field("maxLabel", &PlayerResourceStack::maxLabel)
            .Field("anchors", &PlayerResourceStack::anchors)
            .Field("maxCount", &PlayerResourceStack::maxCount);
    }

  protected:
    void Awake() override;

  private:
    // The anchor of slot k, making the missing ones up to it (and one that was destroyed).
    platform::Transform& AnchorAt(std::size_t k);
    [[nodiscard]] platform::Transform& MakeAnchor(std::size_t k);
    void ShowMaxLabel(bool shown);
    // A new item of the kind on the next slot; null when the catalogue has none.
    ResourceObject* SpawnOnNextSlot(ResourceType resType);

    // Carried units without an item, per kind.
    std::map<ResourceType, std::int64_t> unshown_;
};

}  // namespace sw::game
