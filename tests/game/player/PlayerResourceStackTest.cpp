#include <gtest/gtest.h>

#include "tests/game/economy/ParkedFlightPoints.h"

#include <algorithm>
#include <any>
#include <limits>
#include <vector>

#include "game/player/PlayerAbilities.h"
#include "game/player/PlayerRes.h"
#include "game/player/PlayerResourceStack.h"
#include "platform/haptics/HapticsService.h"
#include "tests/game/ItemLevel.h"
#include "tests/support/Expect.h"
#include "tween/TweenExt.h"

namespace sw::game {
namespace {

using platform::Transform;
using platform::Vec3;
using test_level::ItemLevel;
using test_level::Json;
using tween::GameEvent;
using tween::TweenExt;

void ExpectNear(const Vec3& actual, const Vec3& expected) {
    sw::test::ExpectNear(actual, expected, 1e-5f);
}

ItemLevel Carrying(int sugar, int coins = 0, float capacity = 10) {
    ItemLevel level;
    level.wallet = {{"Coin", coins}, {"RawSugar", sugar}, {"Lolipop01", 0}};
    level.stackCount = capacity;
    return level;
}

struct CarriedStack : test_level::ItemWorld {
    // Item k of the stack.
    [[nodiscard]] ResourceObject& Item(std::size_t k) const { return *Stack().resources.at(k); }
    // Whether item k rests on slot k.
    [[nodiscard]] bool OnItsSlot(std::size_t k) const {
        const ResourceObject& item = Item(k);
        return !item.IsFlying() && item.GetTransform().Parent() == Stack().anchors.at(k).Get() &&
               item.GetTransform().LocalPosition() == Vec3(0, 0, 0);
    }
    // A loose item lying beside the character, handed to the stack as the pickup zone would.
    ResourceObject& Collect(ResourceType kind) {
        platform::SceneObject& spot = t.world.CreateObject("Spot");
        spot.GetTransform().SetPosition(Vec3{3, 0, 3});
        ResourceObject* item = ResourceObject::Spawn(kind, spot.GetTransform());
        TweenExt::Dispatch(Stack(), GameEvent::PlayerCollectRes, std::any(item));
        return *item;
    }
};

struct SlotCase {
    int countY;
    int slot;
    Vec3 local;
};

TEST_F(CarriedStack, SlotsRiseInColumnsAndEachColumnStandsHalfAUnitBehind) {
    Load(Carrying(0));
    const SlotCase cases[] = {
        {10, 0, {0, 0, 0}},      {10, 9, {0, 4.5f, 0}},    {10, 10, {0, 0, -0.5f}},
        {10, 25, {0, 2.5f, -1}}, {3, 4, {0, 0.5f, -0.5f}}, {3, 6, {0, 0, -1}},
    };
    for (const SlotCase& c : cases) {
        Stack().countY = c.countY;
        ExpectNear(Stack().SlotPosition(c.slot), c.local);
    }
}

TEST_F(CarriedStack, TheEleventhItemSitsOnTheFirstSlotOfTheSecondColumn) {
    Load(Carrying(11, 0, 20));
    ASSERT_EQ(Stack().Count(), 11);
    Transform& eleventh = Item(10).GetTransform();
    ASSERT_EQ(eleventh.Parent(), Stack().anchors.at(10).Get());
    ExpectNear(eleventh.Parent()->LocalPosition(), Vec3{0, 0, -0.5f});
    ExpectNear(eleventh.LocalPosition(), Vec3{0, 0, 0});
    ExpectNear(eleventh.Position(), Stack().GetTransform().Position() + Vec3{0, 0, -0.5f});
    EXPECT_EQ(Stack().anchors.size(), 11u) << "one anchor per slot used";
    Stack().GetAnchor();
    EXPECT_EQ(Stack().anchors.size(), 12u) << "the next free slot's anchor is made when asked for";
}

TEST_F(CarriedStack, AWalletAboveCapacityIsShownWholeAndTakesNoPickupUntilEnoughIsDonated) {
    Load(Carrying(12, 2, 10));
    EXPECT_EQ(Stack().maxCount, 10);
    EXPECT_EQ(Stack().Count(), 14) << "every unit of the wallet is shown";
    EXPECT_EQ(StackCountOf(ResourceType::RawSugar), 12);
    EXPECT_TRUE(FullMarker().IsActiveSelf());

    ResourceObject& refused = Collect(ResourceType::RawSugar);
    EXPECT_EQ(Stack().Count(), 14);
    EXPECT_EQ(PlayerRes::GetRes(ResourceType::RawSugar), 12);
    EXPECT_FALSE(refused.IsFlying());

    for (int i = 0; i < 5; ++i)
        Stack().DonateRes(*Stack().GetLastRes(ResourceType::RawSugar));
    EXPECT_FALSE(FullMarker().IsActiveSelf());
    EXPECT_EQ(PlayerRes::GetRes(ResourceType::RawSugar), 7);
    Collect(ResourceType::RawSugar);
    EXPECT_EQ(Stack().Count(), 10);
    EXPECT_EQ(PlayerRes::GetRes(ResourceType::RawSugar), 8);
    EXPECT_TRUE(FullMarker().IsActiveSelf()) << "the pickup filled the stack";
}

TEST_F(CarriedStack, ACollectedItemCountsAtOnceAndLandsOnTheNextSlotWithATap) {
    Load(Carrying(3));
    auto* haptics = platform::HapticsService::Of(t.world).Recorder();
    ASSERT_NE(haptics, nullptr);
    haptics->ClearRecord();

    ResourceObject& item = Collect(ResourceType::Coin);
    EXPECT_EQ(PlayerRes::GetRes(ResourceType::Coin), 1) << "counted while it flies";
    ASSERT_EQ(Stack().Count(), 4);
    EXPECT_EQ(&Item(3), &item);
    EXPECT_TRUE(item.IsFlying());
    EXPECT_TRUE(item.taptic);
    EXPECT_TRUE(haptics->Calls().empty());

    Settle();
    EXPECT_TRUE(OnItsSlot(3));
    ASSERT_EQ(haptics->Calls().size(), 1u);
    EXPECT_EQ(haptics->Calls().front().pattern, platform::HapticPattern::MediumImpact);
}

TEST_F(CarriedStack, DonatingTheBottomItemLeavesAGapForOneSecondThenTheRestDrop) {
    Load(Carrying(5));
    std::vector<ResourceObject*> before;
    for (std::size_t k = 0; k < 5; ++k)
        before.push_back(&Item(k));

    Stack().DonateRes(*before[0]);
    EXPECT_EQ(PlayerRes::GetRes(ResourceType::RawSugar), 4);
    ASSERT_EQ(Stack().Count(), 4);
    t.StepSeconds(0.95);
    for (std::size_t k = 1; k < 5; ++k)
        EXPECT_EQ(before[k]->GetTransform().Parent(), Stack().anchors[k].Get()) << "the gap stays for now";

    t.StepSeconds(0.1);
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(&Item(k), before[k + 1]);
        EXPECT_TRUE(OnItsSlot(k)) << "item " << k;
    }
}

TEST_F(CarriedStack, ThreeDonationsWithinASecondCauseOneRelayoutASecondAfterTheFirst) {
    Load(Carrying(6));
    Stack().DonateRes(Item(0));
    const int timer = Stack().delayRepositionTween.unwrapValue();
    ASSERT_TRUE(Stack().delayRepositionTween.isTweening());
    t.StepSeconds(0.4);
    Stack().DonateRes(Item(0));
    t.StepSeconds(0.4);
    Stack().DonateRes(Item(0));
    EXPECT_EQ(Stack().delayRepositionTween.unwrapValue(), timer) << "no second timer";

    t.StepSeconds(0.15);  // 0.95 s after the first donation
    EXPECT_FALSE(OnItsSlot(0));
    t.StepSeconds(0.1);
    EXPECT_FALSE(Stack().delayRepositionTween.isTweening());
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_TRUE(OnItsSlot(k)) << "item " << k;
}

// An item still flying when the gaps close is sent on to its new slot: left alone, it would land
// on the slot it was first sent to, on top of the item the next pickup puts there.
TEST_F(CarriedStack, AnItemInFlightWhenTheGapsCloseLandsOnItsNewSlot) {
    Load(Carrying(3));
    Stack().DonateRes(Item(0));
    t.StepSeconds(0.9);
    ResourceObject& late = Collect(ResourceType::Coin);  // sent to slot 2
    t.Step(2);
    Stack().DonateRes(Item(0));  // the late item is now item 1
    t.StepSeconds(0.2);          // the re-layout runs while it flies
    ASSERT_EQ(Stack().Count(), 2);
    Collect(ResourceType::Coin);
    Settle();
    EXPECT_EQ(&Item(1), &late);
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_TRUE(OnItsSlot(k)) << "item " << k;
}

TEST_F(CarriedStack, GetLastResFindsTheTopmostItemOfTheKind) {
    Load(Carrying(2, 2));
    // Built in the wallet's key order: coins first, then sugar; then one more coin on top.
    ResourceObject& top = Collect(ResourceType::Coin);
    EXPECT_EQ(Stack().GetLastRes(ResourceType::Coin), &top);
    EXPECT_EQ(Stack().GetLastRes(ResourceType::RawSugar), &Item(3));
    EXPECT_EQ(Stack().GetLastRes(ResourceType::Lolipop01), nullptr);
}

TEST_F(CarriedStack, AnItemThatIsNotCarriedCannotBeDonated) {
    Load(Carrying(2));
    platform::SceneObject& elsewhere = t.world.CreateObject("Elsewhere");
    ResourceObject* stranger = ResourceObject::Spawn(ResourceType::RawSugar, elsewhere.GetTransform());
    ASSERT_NE(stranger, nullptr);
    Stack().DonateRes(*stranger);
    EXPECT_EQ(PlayerRes::GetRes(ResourceType::RawSugar), 2);
    EXPECT_EQ(Stack().Count(), 2);
    EXPECT_FALSE(Stack().delayRepositionTween.isTweening());
}

// A rebuild in the middle of a level (the debug commands do one) replaces the items: kept, the old
// ones would still be drawn, and one flying in would land on a slot a new item fills.
TEST_F(CarriedStack, ARebuildReplacesEveryItemItHeldFlyingOnesIncluded) {
    Load(Carrying(2, 0, 3));
    ResourceObject& flying = Collect(ResourceType::Coin);
    t.Step(2);
    ASSERT_TRUE(flying.IsFlying());
    ASSERT_TRUE(Stack().IsFull());
    PlayerRes::Minus(ResourceType::RawSugar, 1);
    Stack().Init();
    Settle();
    ASSERT_EQ(Stack().Count(), 2);
    EXPECT_EQ(t.world.FindObjectsOfType<ResourceObject>().size(), 2u) << "no item is left behind";
    EXPECT_EQ(StackCountOf(ResourceType::Coin), 1);
    EXPECT_EQ(StackCountOf(ResourceType::RawSugar), 1);
    for (std::size_t k = 0; k < 2; ++k)
        EXPECT_TRUE(OnItsSlot(k)) << "item " << k;
    EXPECT_FALSE(FullMarker().IsActiveSelf()) << "no longer full";
}

TEST_F(CarriedStack, RaisingTheStackCountRaisesTheCapacityAtOnceWithoutTouchingTheItems) {
    Load(Carrying(4));
    std::vector<Transform*> parents;
    for (std::size_t k = 0; k < 4; ++k)
        parents.push_back(Item(k).GetTransform().Parent());
    PlayerAbilities::instance->stackCountLevel = 1;
    TweenExt::Dispatch(*PlayerAbilities::instance, GameEvent::PlayerAbilityUpgrade);
    EXPECT_EQ(Stack().maxCount, 30);
    ASSERT_EQ(Stack().Count(), 4);
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_EQ(Item(k).GetTransform().Parent(), parents[k]);
}

// A saved wallet of millions builds no more items than the stack shows, while every unit counts:
// taking units off goes on (a kind hidden behind the cap included), and the freed slots show
// hidden units again after the re-layout.
class HugeWallet : public CarriedStack, public testing::WithParamInterface<std::int32_t> {};

TEST_P(HugeWallet, BuildsAtMostTheShownItemsAndKeepsTheCountExact) {
    constexpr std::int32_t SHOWN = PlayerResourceStack::MAX_SHOWN;
    const std::int32_t coins = GetParam();
    Load(Carrying(3, coins));
    const std::size_t objects = t.world.ObjectCount();
    EXPECT_EQ(Stack().Count(), static_cast<std::int32_t>(std::min<std::int64_t>(
                                   std::int64_t{coins} + 3, std::numeric_limits<std::int32_t>::max())));
    EXPECT_EQ(Stack().resources.size(), static_cast<std::size_t>(SHOWN));
    EXPECT_EQ(StackCountOf(ResourceType::RawSugar), 0) << "the coins come first and fill the cap";
    EXPECT_TRUE(Stack().IsFull());

    // Rebuilt for a wallet of exactly the cap, the level holds as many objects.
    PlayerRes& wallet = *PlayerRes::instance;
    wallet.saveResources = {{ResourceType::Coin, SHOWN}};
    Stack().Init();
    t.Step();
    EXPECT_EQ(t.world.ObjectCount(), objects);
    wallet.saveResources = {{ResourceType::Coin, coins}, {ResourceType::RawSugar, 3}};
    Stack().Init();
    t.Step();

    // Units are taken off as a facility takes them: the item leaves the stack and is destroyed.
    const auto donate = [this](ResourceType kind) {
        ResourceObject* item = Stack().GetLastRes(kind);
        ASSERT_NE(item, nullptr);
        Stack().DonateRes(*item);
        t.world.Destroy(item->GetSceneObject());
    };
    for (int i = 0; i < 3; ++i)
        donate(ResourceType::RawSugar);  // hidden behind the coins, and still carried
    EXPECT_EQ(PlayerRes::GetRes(ResourceType::RawSugar), 0);
    EXPECT_EQ(Stack().GetLastRes(ResourceType::RawSugar), nullptr);
    for (int i = 0; i < 4; ++i)
        donate(ResourceType::Coin);
    EXPECT_EQ(PlayerRes::GetRes(ResourceType::Coin), coins - 4);
    EXPECT_EQ(Stack().Count(), coins - 4);
    EXPECT_EQ(Stack().resources.size(), static_cast<std::size_t>(SHOWN - 4));
    Settle();
    EXPECT_EQ(Stack().resources.size(), static_cast<std::size_t>(SHOWN))
        << "hidden coins fill the freed slots";
    EXPECT_TRUE(OnItsSlot(SHOWN - 1));
    // Bounded by the cap, not by the count: the anchor of the slot a hidden unit came forward on,
    // and one copy the item pool makes because the destroyed items above never came back to it.
    EXPECT_LE(test_level::ObjectsBesideParkedFlightPoints(t.world), objects + 2)
        << "at most the anchor of the slot a hidden unit came forward on, and a new pool copy";
}

INSTANTIATE_TEST_SUITE_P(Coins, HugeWallet,
                         testing::Values(1'000'000, std::numeric_limits<std::int32_t>::max()));

// Below the cap nothing is hidden: the stack shows exactly what the wallet holds.
TEST_F(CarriedStack, AWalletJustAboveTheCapShowsItsCountAgainOnceBelowIt) {
    constexpr std::int32_t SHOWN = PlayerResourceStack::MAX_SHOWN;
    Load(Carrying(0, SHOWN + 2));
    for (int i = 0; i < 5; ++i)
        Stack().DonateRes(*Stack().GetLastRes(ResourceType::Coin));
    Settle();
    EXPECT_EQ(Stack().Count(), SHOWN - 3);
    EXPECT_EQ(StackCountOf(ResourceType::Coin), SHOWN - 3);
}

}  // namespace
}  // namespace sw::game
