/*
 * Checks a pile of resource items in a small loaded level: where its cells lie, when its full
 * label shows, and how items arrive, leave and get cleared. The Pile fixture loads the level, and
 * each test then drives the pile directly and reads its count, object list and anchors. Filling
 * places items at once, while receiving and sending start flights that land only as the test steps
 * the clock. The count and the object list are checked separately, because above MAX_SHOWN the
 * pile counts units that have no scene object. LoadPile has to run first in each test, since it
 * sets the pile pointer.
 */
#include <gtest/gtest.h>

#include "tests/game/economy/ParkedFlightPoints.h"

#include <limits>
#include <string>

#include "game/economy/ProductModel.h"
#include "game/economy/ResourcePile.h"
#include "game/player/PlayerRes.h"
#include "tests/game/ItemLevel.h"
#include "tests/support/Expect.h"

namespace sw::game {
namespace {

using platform::Transform;
using platform::Vec3;
using test_level::ItemLevel;
using test_level::Json;

// A used-up item is out of the level: destroyed, or parked (inactive) in the pool it came from.
bool UsedUp(const platform::Ref<ResourceObject>& item) {
    // The reference yields null once the object is destroyed, so that case is settled before the
    // pool is read. A live item without a pool is never used up. A pooled one must be both handed
    // back and inactive: an item still in flight is spawned, so it fails the test.
    const ResourceObject* live = item.Get();
    if (!live) return true;
    const platform::ObjectPool* pool = live->pool.Get();
    return pool && !pool->IsSpawned(live->GetSceneObject()) && !live->GetSceneObject().IsActiveInHierarchy();
}

// The tolerance absorbs float rounding in products such as 4 x 0.8, and is far smaller than the
// spacing between cells.
void ExpectNear(const Vec3& actual, const Vec3& expected) {
    sw::test::ExpectNear(actual, expected, 1e-5f);
}

// A pile of sugar at (5, 0, 0) with its full label, and a machine to feed.
ItemLevel PileLevel(Json wallet = {{"RawSugar", 0}, {"Lolipop01", 0}}, float stackCount = 10) {
    ItemLevel level;
    level.wallet = std::move(wallet);
    level.stackCount = stackCount;
    // The label child starts inactive, so a test that sees it shown knows the pile switched it on.
    // The pile's x of 5 separates world positions from cell-local ones.
    level.extra.push_back(
        {{"name", "Pile"},
         {"transform", {{"position", {5, 0, 0}}}},
         {"components",
          Json::array({{{"type", "ResourcePile"}, {"resType", "RawSugar"}, {"maxLabel", "Pile/Full"}}})},
         {"children", Json::array({{{"name", "Full"}, {"active", false}}})}});
    level.extra.push_back({{"name", "Machine"}, {"transform", {{"position", {9, 1, 0}}}}});
    return level;
}

// The pile pointer belongs to the loaded scene and is null until LoadPile has run.
struct Pile : test_level::ItemWorld {
    void LoadPile(const ItemLevel& level = PileLevel()) {
        Load(level);
        pile = Root("Pile").GetComponent<ResourcePile>();
        ASSERT_NE(pile, nullptr);
    }
    [[nodiscard]] bool LabelShown() const {
        return Root("Pile").GetTransform().Find("Full")->GetSceneObject().IsActiveSelf();
    }
    [[nodiscard]] Transform& Machine() const { return Root("Machine").GetTransform(); }
    // Whether item i rests in cell i.
    [[nodiscard]] bool InItsCell(std::size_t i) const {
        // A resting item must have stopped flying, be a child of its own anchor and sit at that
        // anchor's origin. Checking the distance alone would accept an item parented to the wrong
        // anchor. Both at() calls throw if cell i has no item or no anchor.
        const ResourceObject* item = pile->objectList.at(i).Get();
        return item && !item->IsFlying() && item->GetTransform().Parent() == pile->anchors.at(i).Get() &&
               glm::length(item->GetTransform().LocalPosition()) < 1e-5f;
    }
    ResourcePile* pile = nullptr;
};

struct CellCase {
    int countX, countZ, cell;
    Vec3 local;
};

TEST_F(Pile, CellsFillAlongXThenStepTowardMinusZThenStackUpward) {
    LoadPile();
    // Cell 61 in a 5 x 5 layout: 61 / 25 gives layer 2, so y is 2 x 0.5 = 1; the remainder 11 is
    // row 2, column 1, so z is -2 x 0.5 = -1 and x is 0.8. The 3 x 2 cases show that layers follow
    // the set counts: cell 6 already starts layer 1.
    const CellCase cases[] = {
        {5, 5, 0, {0, 0, 0}},        {5, 5, 4, {3.2f, 0, 0}},  {5, 5, 5, {0, 0, -0.5f}},
        {5, 5, 24, {3.2f, 0, -2}},   {5, 5, 25, {0, 0.5f, 0}}, {5, 5, 61, {0.8f, 1, -1.0f}},
        {3, 2, 5, {1.6f, 0, -0.5f}}, {3, 2, 6, {0, 0.5f, 0}},
    };
    for (const CellCase& c : cases) {
        pile->countX = c.countX;
        pile->countZ = c.countZ;
        SCOPED_TRACE(testing::Message() << c.countX << "x" << c.countZ << " cell " << c.cell);
        ExpectNear(pile->GetTargetPos(c.cell), c.local);
    }
}

TEST_F(Pile, GetAnchorOnAnEmptyPileMakesEveryAnchorUpToTheOneAskedFor) {
    LoadPile();
    ASSERT_TRUE(pile->anchors.empty());
    // Index 7 is the eighth anchor, so one request on an empty list has to make eight, not just
    // the one returned.
    Transform& seventh = pile->GetAnchor(7);
    ASSERT_EQ(pile->anchors.size(), 8u);
    EXPECT_EQ(&seventh, pile->anchors[7].Get());
    for (int i = 0; i < 8; ++i) {
        const Transform& anchor = *pile->anchors[static_cast<std::size_t>(i)];
        EXPECT_EQ(anchor.GetSceneObject().GetName(), "Anchor " + std::to_string(i));
        EXPECT_EQ(anchor.Parent(), &pile->GetTransform());
        ExpectNear(anchor.LocalPosition(), pile->GetTargetPos(i));
    }
    EXPECT_EQ(&pile->GetAnchor(3), pile->anchors[3].Get());
    EXPECT_EQ(pile->anchors.size(), 8u) << "an existing anchor is reused";
}

TEST_F(Pile, TheFullLabelFollowsTheCapacity) {
    LoadPile();
    // Full means the count has reached or passed the capacity: 10 of 10 shows the label, 10 of 20
    // hides it, 10 of 5 shows it. After one item is sent, 9 of 10 hides it again.
    pile->SetMaxAmount(10);
    pile->InitRes(10);
    EXPECT_TRUE(LabelShown());
    pile->SetMaxAmount(20);
    EXPECT_FALSE(LabelShown()) << "hidden at once";
    pile->SetMaxAmount(5);
    EXPECT_TRUE(LabelShown()) << "over capacity";
    pile->SendRes(Machine());
    pile->SetMaxAmount(10);
    EXPECT_FALSE(LabelShown());

    // With 9 items and a capacity of 1 the pile is full, yet the label object stays hidden because
    // the pile no longer refers to it.
    pile->maxLabel.Reset();  // a pile without a label
    pile->SetMaxAmount(1);
    EXPECT_TRUE(pile->isFull());
    EXPECT_FALSE(LabelShown());
}

TEST_F(Pile, InitResFillsTheCellsAtOnceAndAnOverfullPileKeepsStacking) {
    LoadPile();
    pile->SetMaxAmount(25);
    pile->InitRes(27);
    ASSERT_EQ(pile->count(), 27);
    for (std::size_t i = 0; i < 27; ++i)
        EXPECT_TRUE(InItsCell(i)) << "cell " << i;
    // Item 26 is in layer 1, column 1 (26 - 25 = 1), so its local place (0.8, 0.5, 0) plus the
    // pile's x of 5 gives 5.8.
    ExpectNear(pile->objectList[26]->GetTransform().Position(), Vec3{5.8f, 0.5f, 0});
    EXPECT_EQ(pile->objectList[0]->type, ResourceType::RawSugar);
}

TEST_F(Pile, AReceivedItemFliesHalfASecondIntoTheNextCell) {
    LoadPile();
    pile->SetMaxAmount(3);
    pile->InitRes(2);
    platform::SceneObject& shelf = t.world.CreateObject("Shelf");
    ResourceObject* item = ResourceObject::Spawn(ResourceType::RawSugar, shelf.GetTransform());
    // Detaching the item first means that the parent found after landing can only come from the
    // pile.
    item->GetTransform().SetParent(nullptr, true);
    pile->ReceiveRes(*item);
    EXPECT_EQ(pile->count(), 3) << "in the list while it flies";
    EXPECT_TRUE(LabelShown());
    // The two steps bracket the half second: still flying at 0.45 s, at rest by 0.55 s.
    t.StepSeconds(0.45);
    EXPECT_TRUE(item->IsFlying());
    t.StepSeconds(0.1);
    EXPECT_TRUE(InItsCell(2));
}

TEST_F(Pile, SendResFliesTheTopItemIntoTheMachineAndUsesItUp) {
    LoadPile();
    pile->InitRes(3);
    // The item leaves the list on sending and the level on landing, so the test tracks it through
    // a reference that can tell when it is gone.
    const platform::Ref<ResourceObject> top(pile->objectList.back());
    pile->SendRes(Machine());
    EXPECT_EQ(pile->count(), 2);
    ASSERT_TRUE(top.IsAlive());
    EXPECT_TRUE(top->IsFlying());
    t.StepSeconds(0.25);
    EXPECT_FALSE(UsedUp(top)) << "the item's own flight time, 0.3 s";
    t.StepSeconds(0.1);
    EXPECT_TRUE(UsedUp(top));
    EXPECT_EQ(Machine().ChildCount(), 0);
}

TEST_F(Pile, SendingFromAnEmptyPileDoesNothing) {
    LoadPile();
    pile->resType = ResourceType::Lolipop01;
    pile->SetMaxAmount(0);
    // An unchanged object count after settling proves that no item, product or flight helper was
    // left behind by the three calls.
    const std::size_t objects = t.world.ObjectCount();
    pile->SendRes(Machine());
    pile->SendProduct(Machine());
    pile->SendToPlayer();
    Settle();
    EXPECT_EQ(t.world.ObjectCount(), objects);
    EXPECT_EQ(Machine().ChildCount(), 0);
    EXPECT_EQ(Stack().Count(), 0);
    EXPECT_TRUE(LabelShown()) << "an empty pile of capacity 0 is full";
}

TEST_F(Pile, SendProductLeavesTheProductModelAtTheCustomer) {
    LoadPile();
    pile->resType = ResourceType::Lolipop01;
    pile->InitRes(2);
    const platform::Ref<ResourceObject> top(pile->objectList.back());
    pile->SendProduct(Machine());
    EXPECT_TRUE(top->spawnProduct);
    t.StepSeconds(0.45);
    EXPECT_FALSE(UsedUp(top)) << "a product flies 0.5 s";
    t.StepSeconds(0.1);
    EXPECT_TRUE(UsedUp(top));
    // Unlike a plain send, which leaves the machine childless, this leaves one child carrying the
    // product model while the item itself is used up.
    ASSERT_EQ(Machine().ChildCount(), 1);
    EXPECT_NE(Machine().GetChild(0)->GetSceneObject().GetComponent<ProductModel>(), nullptr);
    EXPECT_EQ(pile->count(), 1);
}

TEST_F(Pile, SendToPlayerHandsTheTopItemToTheStackUnlessTheStackIsFull) {
    // The wallet's two sugars put the stack one short of its limit of 3, so the first hand-over
    // fits and the second is refused.
    LoadPile(PileLevel({{"RawSugar", 2}}, 3));
    pile->InitRes(3);
    const platform::Ref<ResourceObject> top(pile->objectList.back());
    pile->SendToPlayer();
    EXPECT_EQ(pile->count(), 2);
    EXPECT_EQ(PlayerRes::GetRes(ResourceType::RawSugar), 3);
    EXPECT_EQ(Stack().resources.back().Get(), top.Get());

    ASSERT_TRUE(Stack().IsFull());
    const ResourceObject* next = pile->objectList.back().Get();
    pile->SendToPlayer();
    EXPECT_EQ(pile->count(), 2) << "refused by a full stack";
    EXPECT_EQ(pile->objectList.back().Get(), next);
    EXPECT_FALSE(next->IsFlying());
    EXPECT_EQ(PlayerRes::GetRes(ResourceType::RawSugar), 3);
}

TEST_F(Pile, AfterClearPileTheNextItemGoesToCellZero) {
    LoadPile();
    pile->InitRes(4);
    // The references are copied out beforehand because clearing empties the list they would be
    // read from.
    std::vector<platform::Ref<ResourceObject>> cleared(pile->objectList.begin(), pile->objectList.end());
    pile->ClearPile();
    EXPECT_EQ(pile->count(), 0);
    EXPECT_EQ(pile->anchors.size(), 4u) << "the anchors stay";
    t.Step();
    for (const auto& item : cleared)
        EXPECT_TRUE(UsedUp(item));

    platform::SceneObject& shelf = t.world.CreateObject("Shelf");
    ResourceObject* item = ResourceObject::Spawn(ResourceType::RawSugar, shelf.GetTransform());
    item->GetTransform().SetParent(nullptr, true);
    pile->ReceiveRes(*item);
    // The cell follows from the number of items, not of anchors: four anchors remain, yet the
    // first is the target.
    EXPECT_EQ(item->target.Get(), pile->anchors[0].Get());
    Settle();
    EXPECT_TRUE(InItsCell(0));
}

// A stored stock of millions costs no more scene objects than a pile showing MAX_SHOWN items, and
// every unit still counts: items leave from the top, the hidden units take the freed cells, and
// below the cap the pile shows exactly its count again.
TEST_F(Pile, AHugeCountBuildsNoMoreThanTheShownItemsAndCountsEveryUnit) {
    LoadPile();
    constexpr std::int32_t SHOWN = ResourcePile::MAX_SHOWN;
    const std::size_t empty = t.world.ObjectCount();
    pile->InitRes(SHOWN);
    const std::size_t atCap = t.world.ObjectCount();
    // Shown items must add objects, or the later comparisons with this number would prove nothing.
    ASSERT_GT(atCap, empty);

    for (const std::int32_t amount : {1'000'000, std::numeric_limits<std::int32_t>::max()}) {
        SCOPED_TRACE(amount);
        pile->ClearPile();
        t.Step();
        pile->InitRes(amount);
        EXPECT_EQ(pile->count(), amount);
        EXPECT_EQ(pile->objectList.size(), static_cast<std::size_t>(SHOWN));
        EXPECT_EQ(test_level::ObjectsBesideParkedFlightPoints(t.world), atCap)
            << "no object beyond those of a pile at the cap";

        // All three sends happen before any time passes, so the list check below shows that freed
        // cells are refilled within the call, not on landing.
        for (int i = 0; i < 3; ++i)
            pile->SendRes(Machine());
        EXPECT_EQ(pile->count(), amount - 3);
        EXPECT_EQ(pile->objectList.size(), static_cast<std::size_t>(SHOWN)) << "the freed cells are filled";
        // Until the sent items land they exist beside their replacements, so objects are counted
        // only after settling.
        Settle();
        EXPECT_TRUE(InItsCell(SHOWN - 1));
        EXPECT_LE(test_level::ObjectsBesideParkedFlightPoints(t.world), atCap);
    }

    // Just above the cap: as the count falls below it, the pile shows exactly its count.
    pile->ClearPile();
    t.Step();
    pile->InitRes(SHOWN + 2);
    // The first two sends use up the two hidden units and keep the list at the cap; the other
    // three shorten it, leaving count and list equal at SHOWN - 3.
    for (int i = 0; i < 5; ++i)
        pile->SendRes(Machine());
    EXPECT_EQ(pile->count(), SHOWN - 3);
    EXPECT_EQ(pile->objectList.size(), static_cast<std::size_t>(SHOWN - 3));
}

TEST_F(Pile, AnItemArrivingAtAPileShowingTheCapIsCountedAndSinksIntoIt) {
    LoadPile();
    pile->InitRes(ResourcePile::MAX_SHOWN);
    platform::SceneObject& shelf = t.world.CreateObject("Shelf");
    const platform::Ref<ResourceObject> item(
        *ResourceObject::Spawn(ResourceType::RawSugar, shelf.GetTransform()));
    item->GetTransform().SetParent(nullptr, true);
    pile->ReceiveRes(*item);
    EXPECT_EQ(pile->count(), ResourcePile::MAX_SHOWN + 1);
    EXPECT_EQ(pile->objectList.size(), static_cast<std::size_t>(ResourcePile::MAX_SHOWN));
    Settle();
    EXPECT_TRUE(UsedUp(item));

    // The sunken item lives on only as a number, so this send takes a shown item and the hidden
    // unit fills its cell: the count drops by one and the list stays at the cap.
    pile->SendRes(Machine());
    EXPECT_EQ(pile->count(), ResourcePile::MAX_SHOWN);
    EXPECT_EQ(pile->objectList.size(), static_cast<std::size_t>(ResourcePile::MAX_SHOWN));
}

}  // namespace
}  // namespace sw::game
