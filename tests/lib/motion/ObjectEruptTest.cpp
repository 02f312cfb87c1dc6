// Copies of a pooled template sent onto a target, in a burst or a stream.

#include <gtest/gtest.h>

#include "lib/motion/ObjectErupt.h"
#include "platform/pool/ObjectPool.h"
#include "tests/support/Expect.h"
#include "tests/support/TestWorld.h"

namespace sw::lib {
namespace {

using platform::ObjectPool;
using platform::Ref;
using platform::SceneObject;

constexpr const char* SCENE = R"({"objects": [
  {"name": "Coin"},
  {"name": "Goal", "transform": {"position": [6, 0, 0]}},
  {"name": "Pool", "components": [{"type": "ObjectPool", "template": "Coin"}]},
  {"name": "Chest", "transform": {"position": [0, 1, 0]},
   "components": [{"type": "ObjectErupt", "objectPool": "Pool", "target": "Goal", "moveTime": 0.5}]}
]})";

class ObjectEruptTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(t.LoadScene(SCENE));
        pool = t.world.FindRoot("Pool")->GetComponent<ObjectPool>();
        erupt = t.world.FindRoot("Chest")->GetComponent<ObjectErupt>();
        ASSERT_NE(pool, nullptr);
        ASSERT_NE(erupt, nullptr);
        ASSERT_TRUE(erupt->objectPool.IsAlive());
        ASSERT_TRUE(erupt->target.IsAlive());
    }

    sw::test::TestWorld t;
    ObjectPool* pool = nullptr;
    ObjectErupt* erupt = nullptr;
};

TEST_F(ObjectEruptTest, SpreadSpawnsTheCountAtOnceUnderTheGroupAndTheyAllGoBack) {
    erupt->Spread(5, 1);
    EXPECT_EQ(pool->SpawnedCount(), 5u);
    ASSERT_TRUE(erupt->spawnGroup.IsAlive());
    EXPECT_EQ(erupt->spawnGroup->GetName(), ObjectErupt::SPAWN_GROUP_NAME);
    EXPECT_EQ(erupt->spawnGroup->GetTransform().Children().size(), 5u + 2 * 5u);  // copies and flight points
    t.StepSeconds(1.6);  // the longest delay and the flight
    EXPECT_EQ(pool->SpawnedCount(), 0u);
    EXPECT_EQ(pool->ParkedCount(), 5u);
    // A second burst reuses the copies: nothing new is made.
    const std::uint64_t made = platform::World::ObjectsCreated();
    erupt->Spread(5, 1);
    EXPECT_EQ(pool->SpawnedCount(), 5u);
    EXPECT_EQ(pool->CopiesMade(), 5u);
    t.StepSeconds(1.6);
    EXPECT_EQ(pool->SpawnedCount(), 0u);
    EXPECT_EQ(platform::World::ObjectsCreated(), made);
}

TEST_F(ObjectEruptTest, EruptStreamsTheCountGapSecondsApartAndStops) {
    struct Case {
        int count;
        std::uint64_t spawns;
    };
    // One copy is one copy, and a count of nothing sends nothing: no endless stream.
    for (const Case c : {Case{3, 3}, Case{1, 1}, Case{0, 0}}) {
        SCOPED_TRACE(c.count);
        const std::uint64_t before = pool->SpawnCount();
        erupt->Erupt(c.count, 0.2f);
        EXPECT_EQ(pool->SpawnCount() - before, 0u);  // not before the next engine update
        t.Step();
        EXPECT_EQ(pool->SpawnCount() - before, std::min<std::uint64_t>(c.spawns, 1));
        t.StepSeconds(0.21);
        EXPECT_EQ(pool->SpawnCount() - before, std::min<std::uint64_t>(c.spawns, 2));
        t.StepSeconds(2);
        EXPECT_EQ(pool->SpawnCount() - before, c.spawns);
        EXPECT_EQ(pool->SpawnedCount(), 0u);  // each went back after its glide
        EXPECT_FALSE(erupt->eruptTween.isTweening());
    }
}

TEST_F(ObjectEruptTest, AGlidingCopyReachesTheTargetBeforeItGoesBack) {
    erupt->Erupt(2, 1);
    t.Step();
    ASSERT_EQ(pool->SpawnedCount(), 1u);
    ASSERT_EQ(erupt->spawnGroup->GetTransform().Children().size(), 1u);
    SceneObject* copy = &erupt->spawnGroup->GetTransform().Children().front()->GetSceneObject();
    ASSERT_TRUE(pool->IsSpawned(*copy));
    t.StepSeconds(0.45);
    // Straight from the chest (0, 1, 0) toward the goal (6, 0, 0), eased in: 0.9 of the time is
    // 0.9^3 of the way.
    const float share = 0.9f * 0.9f * 0.9f;
    sw::test::ExpectNear(copy->GetTransform().Position(), {6 * share, 1 - share, 0}, 0.02f);
    EXPECT_TRUE(pool->IsSpawned(*copy));
    t.StepSeconds(0.1);
    EXPECT_FALSE(pool->IsSpawned(*copy));
}

TEST_F(ObjectEruptTest, DestroyingItStopsTheStreamReturnsTheCopiesAndRemovesTheGroup) {
    erupt->Erupt(10, 0.1f);
    erupt->Spread(3, 0.5f);
    t.StepSeconds(0.25);
    const std::uint64_t spawns = pool->SpawnCount();
    ASSERT_GT(pool->SpawnedCount(), 3u);
    const Ref<SceneObject> group = erupt->spawnGroup;
    t.world.Destroy(&erupt->GetSceneObject());
    t.Step();
    EXPECT_FALSE(group.IsAlive());
    EXPECT_EQ(pool->SpawnedCount(), 0u);
    t.StepSeconds(2);
    EXPECT_EQ(pool->SpawnCount(), spawns);  // the stream is over
    EXPECT_EQ(pool->SpawnedCount(), 0u);
}

TEST_F(ObjectEruptTest, RemoveSpawnGroupLeavesTheComponentReadyForMore) {
    erupt->Spread(2, 0);
    erupt->RemoveSpawnGroup();
    t.Step();
    EXPECT_EQ(pool->SpawnedCount(), 0u);
    erupt->Spread(2, 0);
    ASSERT_TRUE(erupt->spawnGroup.IsAlive());
    EXPECT_EQ(pool->SpawnedCount(), 2u);
}

}  // namespace
}  // namespace sw::lib
