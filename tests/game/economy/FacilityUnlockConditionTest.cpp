/*
 * Tests when a facility counts as unlocked, judged by the levels of up to two other facilities.
 * The fixture builds facilities A, B and Gate directly in an empty world and puts the condition on
 * Gate. The tests ask the condition itself, ask through the static IsUnlocked that takes a
 * facility, and finally let CheckUnlockBuilding turn the answer into the object's active state.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "game/economy/FacilityUnlockCondition.h"
#include "platform/core/SceneObject.h"
#include "tests/game/economy/RecordingFacility.h"
#include "tests/support/TestWorld.h"

namespace sw::game {
namespace {

using test::RecordingFacility;

struct Conditions : ::testing::Test {
    RecordingFacility& AddFacility(const char* name, std::int32_t level) {
        auto& facility = t.world.CreateObject(name).AddComponent<RecordingFacility>();
        facility.mainData.level = level;
        return facility;
    }

    // Must stay the first member. Members are initialized in order of declaration, and AddFacility
    // creates its objects in this world, while condition in turn needs gate.
    sw::test::TestWorld t;
    RecordingFacility& a = AddFacility("A", 2);
    RecordingFacility& b = AddFacility("B", 1);
    RecordingFacility& gate = AddFacility("Gate", 0);
    FacilityUnlockCondition& condition = gate.GetSceneObject().AddComponent<FacilityUnlockCondition>();
};

TEST_F(Conditions, EachSetRequirementMustHoldAndAnEmptyOneAlwaysDoes) {
    struct Case {
        const char* name;
        bool setA;
        std::int32_t requireLevelA;
        bool setB;
        std::int32_t requireLevelB;
        bool unlocked;
    };
    // A stands at level 2, B at level 1. Levels of empty requirements must not matter.
    const Case cases[] = {
        {"neither set", false, 99, false, 99, true},
        {"only B, reached", false, 99, true, 1, true},
        {"only B, not reached", false, 0, true, 2, false},
        {"only A, reached exactly", true, 2, false, 99, true},
        {"only A, not reached", true, 3, false, 0, false},
        {"both reached", true, 1, true, 1, true},
        {"A reached, B not", true, 2, true, 2, false},
        {"B reached, A not", true, 3, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty reference switches the requirement off. All four fields are written for every
        // case, so nothing carries over from the case before.
        condition.requireFacilityA = c.setA ? platform::Ref<Facility>(a) : platform::Ref<Facility>();
        condition.requireLevelA = c.requireLevelA;
        condition.requireFacilityB = c.setB ? platform::Ref<Facility>(b) : platform::Ref<Facility>();
        condition.requireLevelB = c.requireLevelB;
        EXPECT_EQ(condition.IsUnlocked(), c.unlocked);
        EXPECT_EQ(FacilityUnlockCondition::IsUnlocked(gate), c.unlocked);
    }
}

TEST_F(Conditions, OnlyTheConditionOnTheFacilitysOwnObjectCounts) {
    condition.requireFacilityA = platform::Ref<Facility>(a);
    // A stands at level 2, so Gate is locked, while A has no condition and must not be affected by
    // Gate's.
    condition.requireLevelA = 5;
    ASSERT_FALSE(FacilityUnlockCondition::IsUnlocked(gate));
    EXPECT_TRUE(FacilityUnlockCondition::IsUnlocked(a)) << "a facility without a condition is unlocked";

    // A condition below the facility belongs to something else.
    platform::SceneObject& child = t.world.CreateObject("Chimney", &a.GetTransform());
    auto& stray = child.AddComponent<FacilityUnlockCondition>();
    // Gate is at level 0, so this condition fails. If the search went down into child objects, A
    // would now be locked.
    stray.requireFacilityA = platform::Ref<Facility>(gate);
    stray.requireLevelA = 5;
    EXPECT_TRUE(FacilityUnlockCondition::IsUnlocked(a));
}

TEST_F(Conditions, CheckUnlockBuildingShowsAndHidesTheFacilityByItsCondition) {
    // Requirement A stays empty, so B's level alone decides whether the gate is shown.
    condition.requireFacilityB = platform::Ref<Facility>(b);
    condition.requireLevelB = 2;
    gate.CheckUnlockBuilding();
    EXPECT_FALSE(gate.GetSceneObject().IsActiveSelf());

    b.mainData.level = 2;
    // Called while the gate's object is inactive, so the check has to work on a hidden facility or
    // it could never be shown again.
    gate.CheckUnlockBuilding();
    EXPECT_TRUE(gate.GetSceneObject().IsActiveSelf());

    b.mainData.level = 1;
    gate.CheckUnlockBuilding();
    EXPECT_FALSE(gate.GetSceneObject().IsActiveSelf()) << "the base follows the condition both ways";
}

}  // namespace
}  // namespace sw::game
