#pragma once
// The visible stock of one resource kind at a facility: a block of items on a grid of cells, row
// by row and layer by layer. With a = countX x countZ, cell i lies in layer i / a; within its
// layer, row r = (i % a) / countX and column c = (i % a) % countX; its local position is
// (CrateX x c, CrateY x layer, -CrateZ x r). Cells fill along +X, rows step toward -Z, layers
// stack upward without limit, so a pile over its capacity keeps growing.
//
// The pile is the picture, not the record: the facility keeps the amounts and updates them
// around these calls. Items arrive by ReceiveRes and leave from the top by the three sends; every
// operation whose precondition fails does nothing (a send from an empty pile, a send to a full
// stack). The full label shows while count() >= maxAmount.
//
// The pile builds at most MAX_SHOWN items; units beyond are counted without an item (a saved
// stock of millions must not cost an object each). count() is always the exact number of units.
// Units leave from the top as usual, and as they do the hidden ones take the freed cells, so the
// pile shows min(count, MAX_SHOWN) items at every moment.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "game/economy/ResourceType.h"
#include "game/player/ResourceObject.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::game {

class ResourcePile : public platform::Behaviour {
  public:
    // Flight time of an item landing in the pile, and of a product handed to a customer.
    static constexpr float RECEIVE_TIME = 0.5f;
    static constexpr float PRODUCT_TIME = 0.5f;
    // Above every capacity a level's sheets give, so that play shows every unit.
    static constexpr std::int32_t MAX_SHOWN = 2000;

    // May be empty: then there is no label to show.
    platform::Ref<platform::SceneObject> maxLabel;
    // The kind the pile shows; its catalogue item fills the pile at start.
    ResourceType resType = ResourceType::None;
    std::int32_t countX = 5;  // cells per row
    std::int32_t countZ = 5;  // rows per layer
    // Arrival order; the last is the top.
    std::vector<platform::Ref<ResourceObject>> objectList;
    // anchors[i] is cell i; made on demand, named "Anchor {i}".
    std::vector<platform::Ref<platform::Transform>> anchors;
    std::int32_t maxAmount = 0;

    // Every unit: the items and the units counted beyond MAX_SHOWN.
    [[nodiscard]] std::int32_t count() const {
        const auto units = static_cast<std::int64_t>(objectList.size()) + unshown_;
        return static_cast<std::int32_t>(
            std::min<std::int64_t>(units, std::numeric_limits<std::int32_t>::max()));
    }
    [[nodiscard]] bool isFull() const { return count() >= maxAmount; }

    // The capacity; the label follows at once.
    void SetMaxAmount(std::int32_t max);
    // Adds `amount` new units at once, no flight and no event (level start); items for the first
    // of them up to MAX_SHOWN.
    void InitRes(std::int32_t amount);
    // Takes an item its caller has already detached from wherever it was; it flies into the next
    // cell.
    void ReceiveRes(ResourceObject& resObj);
    // The top item flies to `target` and is destroyed there (raw material into a machine).
    void SendRes(platform::Transform& target);
    // The top item flies to `target`, shows its product model there and is destroyed (goods to a
    // customer).
    void SendProduct(platform::Transform& target);
    // The top item goes to the player's stack through PlayerCollectRes; not while the stack does
    // not accept the pile's kind (full, or the level holds the kind back), or there is none.
    void SendToPlayer();
    // Destroys every item; the anchors stay.
    void ClearPile();

    // Cell i's anchor, made (with those before it) when missing.
    platform::Transform& GetAnchor(std::int32_t anchorIndex);
    // The local position of cell idx.
    [[nodiscard]] platform::Vec3 GetTargetPos(std::int32_t idx) const;
    void CheckFullLabel();

    static void Reflect(platform::TypeBuilder<ResourcePile>& t) {
        t.Field("maxLabel", &ResourcePile::maxLabel)
            .Field("resType", &ResourcePile::resType)
            .Field("countX", &ResourcePile::countX)
            .Field("countZ", &ResourcePile::countZ)
            .Field("anchors", &ResourcePile::anchors);
    }

  private:
    [[nodiscard]] platform::Transform& MakeAnchor(std::int32_t index);
    // Removes and returns the top item; null when the pile is empty.
    ResourceObject* TakeTop();
    // Builds items for hidden units while there is room under MAX_SHOWN.
    void ShowUnshown();

    // Units counted beyond the items (64 bits: a full 32-bit count can still receive).
    std::int64_t unshown_ = 0;
};

}  // namespace sw::game
