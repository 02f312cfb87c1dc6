// The object pool: copies out and back, reuse, delayed and whole returns, and the pool's end.

#include "platform/pool/ObjectPool.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Log.h"
#include "platform/tween_engine/TweenEngine.h"
#include "tests/support/Expect.h"
#include "tests/support/TestComponents.h"
#include "tests/support/TestWorld.h"

namespace sw::platform {
namespace {

using sw::test::ExpectNear;
using sw::test::Probe;

// A crate with a lid; the crate's probe points at the lid, so copies must point at their own.
constexpr const char* SCENE = R"({"objects": [
  {"name": "Crate", "tag": "Goods", "transform": {"position": [1, 2, 3], "scale": [2, 2, 2]},
   "components": [{"type": "Probe", "count": 3, "label": "fresh", "target": "Crate/Lid"}],
   "children": [{"name": "Lid", "transform": {"position": [0, 1, 0]}}]},
  {"name": "Pile", "transform": {"position": [10, 0, 0]}},
  {"name": "Pool", "components": [{"type": "ObjectPool", "template": "Crate"}]}
]})";

// Loads a scene with a template, a parent for the copies and a pool, and keeps pointers to them.
// The pointers refer into t's world and are valid only while their objects live.
class ObjectPoolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp makes the framework skip the test body, so tests can use the
        // pointers unchecked.
        ASSERT_TRUE(t.LoadScene(SCENE));
        crate = t.world.FindRoot("Crate");
        pile = &t.world.FindRoot("Pile")->GetTransform();
        pool = t.world.FindRoot("Pool")->GetComponent<ObjectPool>();
        ASSERT_NE(pool, nullptr);
    }

    // Takes a world position and puts the copy under the pile, so the pile's own offset of 10 in x
    // does not add to it.
    SceneObject& SpawnAt(const Vec3& position) {
        SceneObject* copy = pool->Spawn(position, glm::identity<Quat>(), pile);
        EXPECT_NE(copy, nullptr);
        return *copy;
    }
    // Relies on the lid being the crate's only child, in the template and so in its copies.
    static SceneObject& LidOf(SceneObject& copy) { return copy.GetTransform().Children().at(0)->GetSceneObject(); }

    sw::test::TestWorld t;
    SceneObject* crate = nullptr;
    Transform* pile = nullptr;
    ObjectPool* pool = nullptr;
};

TEST_F(ObjectPoolTest, SpawnPlacesACopyUnderTheParentAtThePoseGiven) {
    const Quat turn = glm::angleAxis(glm::radians(90.0f), Vec3{0, 1, 0});
    SceneObject* copy = pool->Spawn({4, 5, 6}, turn, pile);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, crate);
    EXPECT_EQ(copy->GetTransform().Parent(), pile);
    ExpectNear(copy->GetTransform().Position(), {4, 5, 6});
    // A quarter turn about Y carries the forward axis +Z onto +X.
    ExpectNear(copy->GetTransform().Forward(), {1, 0, 0});
    EXPECT_TRUE(copy->IsActiveInHierarchy());
    const Probe* probe = copy->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->count, 3);
    // The reference inside the template is redirected to the matching object inside the copy.
    EXPECT_EQ(probe->target.Get(), &LidOf(*copy));
    EXPECT_TRUE(pool->IsSpawned(*copy));
}

TEST_F(ObjectPoolTest, SpawnUnderAParentKeepsTheTemplatesLocalPlacement) {
    SceneObject* copy = pool->Spawn(pile);
    ASSERT_NE(copy, nullptr);
    ExpectNear(copy->GetTransform().LocalPosition(), {1, 2, 3});
    // With no pose given, the template's local (1, 2, 3) is kept under the pile at (10, 0, 0),
    // which gives (11, 2, 3) in the world.
    ExpectNear(copy->GetTransform().Position(), {11, 2, 3});
}

TEST_F(ObjectPoolTest, AReturnedCopyIsParkedInactiveAndTheNextSpawnTakesIt) {
    SceneObject& first = SpawnAt({0, 0, 0});
    // The Ref can tell whether the object still exists, which a plain reference cannot, so it
    // shows that a return parks the copy and does not destroy it.
    const Ref<SceneObject> kept(first);
    pool->Despawn(first);
    ASSERT_TRUE(kept.IsAlive());
    EXPECT_FALSE(first.IsActiveSelf());
    EXPECT_EQ(first.GetTransform().Parent(), &pool->GetTransform());
    EXPECT_FALSE(pool->IsSpawned(first));
    EXPECT_EQ(pool->ParkedCount(), 1u);

    // The counter belongs to the World class and not to this world, so only its change across the
    // spawn means anything.
    const std::uint64_t createdBefore = World::ObjectsCreated();
    SceneObject& second = SpawnAt({7, 0, 0});
    EXPECT_EQ(&second, &first);
    EXPECT_EQ(World::ObjectsCreated(), createdBefore);
    EXPECT_EQ(pool->CopiesMade(), 1u);
    EXPECT_TRUE(second.IsActiveInHierarchy());
    EXPECT_EQ(second.GetTransform().Parent(), pile);
    ExpectNear(second.GetTransform().Position(), {7, 0, 0});

    // With the only copy out, the next spawn needs a new one.
    SceneObject& third = SpawnAt({0, 0, 0});
    EXPECT_NE(&third, &first);
    EXPECT_EQ(pool->CopiesMade(), 2u);
    // Three spawns were served by two copies, because the second spawn reused the first copy.
    EXPECT_EQ(pool->SpawnCount(), 3u);
    EXPECT_EQ(pool->SpawnedCount(), 2u);
}

TEST_F(ObjectPoolTest, AReusedCopyComesOutAsTheTemplateIs) {
    SceneObject& copy = SpawnAt({0, 0, 0});
    Probe& probe = *copy.GetComponent<Probe>();
    probe.count = 99;
    probe.label = "worn";
    probe.target = Ref<SceneObject>(pile->GetSceneObject());
    // The changes cover component fields, the enabled flag, name, tag, scale and the child's own
    // state, since a reset that misses one would leak it into the next use.
    probe.SetEnabled(false);
    copy.SetName("Renamed");
    copy.SetTag("Untagged");
    copy.GetTransform().SetLocalScale({5, 5, 5});
    SceneObject& lid = LidOf(copy);
    lid.SetActive(false);
    lid.GetTransform().SetLocalPosition({3, 3, 3});
    pool->Despawn(copy);

    SceneObject& again = SpawnAt({0, 0, 0});
    // The checks below read probe and lid through references taken before the return, so they mean
    // something only if the same copy came out again.
    ASSERT_EQ(&again, &copy);
    EXPECT_EQ(probe.count, 3);
    EXPECT_EQ(probe.label, "fresh");
    EXPECT_EQ(probe.target.Get(), &lid);  // into the copy, not into the template
    EXPECT_TRUE(probe.IsEnabled());
    EXPECT_EQ(again.GetName(), "Crate");
    EXPECT_EQ(again.GetTag(), "Goods");
    ExpectNear(again.GetTransform().LocalScale(), {2, 2, 2});
    EXPECT_TRUE(lid.IsActiveInHierarchy());
    ExpectNear(lid.GetTransform().LocalPosition(), {0, 1, 0});
}

TEST_F(ObjectPoolTest, ReturningCancelsTweensBoundToTheCopyAndItsChildren) {
    SceneObject& copy = SpawnAt({0, 0, 0});
    int calls = 0;
    TweenEngine& tweens = TweenEngine::Of(t.world);
    tweens.DelayedCall(Ref<SceneObject>(copy), 0.1f, [&calls] { ++calls; });
    // Bound to the child, so returning the copy has to cancel tweens for the objects below it as
    // well.
    tweens.DelayedCall(Ref<SceneObject>(LidOf(copy)), 0.1f, [&calls] { ++calls; });
    pool->Despawn(copy);
    SpawnAt({0, 0, 0});  // out again: an old tween must not reach its new use either
    // Well past the 0.1 s delay, so a surviving call would have fired.
    t.StepSeconds(0.5);
    EXPECT_EQ(calls, 0);
}

// A delay, the time to run, and whether the copy should still be out after that time.
struct DelayCase {
    float delay;
    double stepSeconds;
    bool stillOut;
};

// Adds parameters to the existing fixture, so these tests share its scene and pool.
class ObjectPoolDelayTest : public ObjectPoolTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(ObjectPoolDelayTest, ADelayedReturnWaitsForItsTime) {
    const DelayCase c = GetParam();
    SceneObject& copy = SpawnAt({0, 0, 0});
    pool->Despawn(copy, c.delay);
    t.StepSeconds(c.stepSeconds);
    EXPECT_EQ(pool->IsSpawned(copy), c.stillOut);
    EXPECT_EQ(copy.IsActiveSelf(), c.stillOut);
}

// A 0.5 s delay is checked before it ends, at 0.25 s, and after it, at 0.6 s, with some room for
// whole frames. A zero delay must return the copy without any time passing.
INSTANTIATE_TEST_SUITE_P(Delays, ObjectPoolDelayTest,
                         ::testing::Values(DelayCase{0.5f, 0.25, true}, DelayCase{0.5f, 0.6, false},
                                           DelayCase{0.0f, 0.0, false}));

TEST_F(ObjectPoolTest, ADelayedReturnLeavesACopyThatCameBackAndWentOutAgain) {
    SceneObject& copy = SpawnAt({0, 0, 0});
    pool->Despawn(copy, 0.5f);
    pool->Despawn(copy);
    // The scenario needs the very same copy to go out again; with another copy the old delayed
    // return would have nothing to hit.
    ASSERT_EQ(&SpawnAt({0, 0, 0}), &copy);
    // Passes the 0.5 s at which the first return was due. That return belonged to the earlier use
    // and must not end this one.
    t.StepSeconds(1.0);
    EXPECT_TRUE(pool->IsSpawned(copy));
    EXPECT_TRUE(copy.IsActiveSelf());
}

TEST_F(ObjectPoolTest, DespawnAllReturnsEveryCopyOut) {
    SceneObject& a = SpawnAt({0, 0, 0});
    SceneObject& b = SpawnAt({1, 0, 0});
    pool->Despawn(b);
    // This spawn takes the copy just returned, so b and c are the same object. Only three copies
    // exist, which explains the loop over a, c and d and the parked count of 3.
    SceneObject& c = SpawnAt({2, 0, 0});
    SceneObject& d = SpawnAt({3, 0, 0});
    pool->DespawnAll();
    for (SceneObject* copy : {&a, &c, &d}) {
        EXPECT_FALSE(pool->IsSpawned(*copy));
        EXPECT_FALSE(copy->IsActiveSelf());
    }
    EXPECT_EQ(pool->SpawnedCount(), 0u);
    EXPECT_EQ(pool->ParkedCount(), 3u);
}

TEST_F(ObjectPoolTest, DestroyingThePoolDestroysEveryCopyOutOrParked) {
    const Ref<SceneObject> out(SpawnAt({0, 0, 0}));
    // The first copy is still out, so this spawn makes a second one, and the test has one copy in
    // each state.
    SceneObject& parked = SpawnAt({0, 0, 0});
    const Ref<SceneObject> parkedRef(parked);
    pool->Despawn(parked);
    t.world.Destroy(&pool->GetSceneObject());
    // Destroy takes effect at the end of a frame, so one has to run before the references are
    // checked.
    t.Step();
    EXPECT_FALSE(out.IsAlive());
    EXPECT_FALSE(parkedRef.IsAlive());
    EXPECT_TRUE(Ref<SceneObject>(crate).IsAlive());  // the template is not the pool's
}

TEST_F(ObjectPoolTest, ForeignObjectsAreRefusedAndLeftAlone) {
    SceneObject& copy = SpawnAt({0, 0, 0});
    pool->Despawn(copy);
    // Capturing starts after the valid return, so the two errors counted below come from the two
    // refused calls.
    const LogCapture log;
    pool->Despawn(copy);  // already back
    pool->Despawn(pile->GetSceneObject());
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(pile->GetSceneObject().IsActiveSelf());
    // A second return of the same copy must not park it twice, or two later spawns could hand out
    // one object.
    EXPECT_EQ(pool->ParkedCount(), 1u);
}

TEST_F(ObjectPoolTest, APoolWithoutATemplateSpawnsNothing) {
    ObjectPool& empty = t.world.CreateObject("Empty").AddComponent<ObjectPool>();
    const LogCapture log;
    EXPECT_EQ(empty.Spawn(pile), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(ObjectPoolTest, OfSharesOnePoolPerOriginalAndMakesANewOneWhenItIsGone) {
    ObjectPool& first = ObjectPool::Of(*crate);
    EXPECT_EQ(&ObjectPool::Of(*crate), &first);
    // A different original gets a pool of its own.
    EXPECT_NE(&ObjectPool::Of(pile->GetSceneObject()), &first);
    EXPECT_EQ(first.templateObject.Get(), crate);
    t.world.Destroy(&first.GetSceneObject());
    t.Step();
    ObjectPool& second = ObjectPool::Of(*crate);
    // Checks that the new pool is alive instead of comparing addresses with the old one, since
    // freed memory may be reused and the addresses could match.
    EXPECT_TRUE(Ref<ObjectPool>(second).IsAlive());
    EXPECT_EQ(second.templateObject.Get(), crate);
}

}  // namespace
}  // namespace sw::platform
