// Flights of pooled objects: on arrival the object goes back to its pool instead of being destroyed.

#include <gtest/gtest.h>

#include "lib/motion/CurvyTracing.h"
#include "platform/pool/ObjectPool.h"
#include "tests/support/Expect.h"
#include "tests/support/TestWorld.h"

namespace sw::lib {
namespace {

using platform::ObjectPool;
using platform::Ref;
using platform::SceneObject;
using platform::Transform;

// Coin is only the template the pool copies. Goal lies six units along x, so a coin spawned at the
// start has a distance to fly.
constexpr const char* SCENE = R"({"objects": [
  {"name": "Coin"},
  {"name": "Goal", "transform": {"position": [6, 0, 0]}},
  {"name": "Pool", "components": [{"type": "ObjectPool", "template": "Coin"}]}
]})";

class CurvyTracingPoolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(t.LoadScene(SCENE));
        pool = t.world.FindRoot("Pool")->GetComponent<ObjectPool>();
        goal = &t.world.FindRoot("Goal")->GetTransform();
        ASSERT_NE(pool, nullptr);
    }
    // Returns the flight set up but not yet playing, so that a test can chain its own settings
    // before it calls Play.
    CurvyTracing& Launch(SceneObject& coin) {
        CurvyTracing& flight = CurvyTracing::Init(coin.GetTransform(), *goal);
        flight.callback = [this] { ++arrivals; };
        return flight;
    }
    // Returns at once when arrivals is not zero, so a test that launches a second flight has to
    // reset the count first. The budget of 600 frames ends the loop when a flight never arrives.
    void StepUntilArrival() {
        for (int budget = 600; arrivals == 0 && budget > 0; --budget)
            t.Step();
    }

    sw::test::TestWorld t;
    ObjectPool* pool = nullptr;
    Transform* goal = nullptr;
    int arrivals = 0;
};

TEST_F(CurvyTracingPoolTest, WithAPoolTheObjectGoesBackOnArrivalWhateverDestroyOnCompleteSays) {
    SceneObject* coin = pool->Spawn(nullptr);
    ASSERT_NE(coin, nullptr);
    // The Ref can tell whether the object still exists, which the raw coin pointer can't, so it is
    // asked first after the landing.
    const Ref<SceneObject> kept(*coin);
    CurvyTracing& flight = Launch(*coin).SetDestroyOnComplete(true).SetObjectPool(pool);
    flight.Play();
    const Ref<SceneObject> originObject(flight.origin->GetSceneObject());
    StepUntilArrival();
    ASSERT_EQ(arrivals, 1);
    t.Step();  // past the end-of-frame destroys
    ASSERT_TRUE(kept.IsAlive());
    EXPECT_FALSE(coin->IsActiveSelf());
    EXPECT_FALSE(pool->IsSpawned(*coin));
    EXPECT_EQ(pool->ParkedCount(), 1u);
    sw::test::ExpectNear(coin->GetTransform().Position(), goal->Position());
    // The points stay with the copy's component for its next flight, out of the way.
    ASSERT_TRUE(originObject.IsAlive());
    EXPECT_FALSE(originObject->IsActiveSelf());
    // Out again, the same copy takes a new flight that ends where it lands.
    ASSERT_EQ(pool->Spawn(nullptr), coin);
    // The component stays with the copy, settings and all: a flight that ends elsewhere says so.
    Launch(*coin).SetDestroyOnComplete(false).SetObjectPool(nullptr).Play();
    // Resetting after Play is early enough, because no frame has run since. Left at 1, the count
    // would end StepUntilArrival before its first step.
    arrivals = 0;
    StepUntilArrival();
    ASSERT_EQ(arrivals, 1);
    t.Step();
    ASSERT_TRUE(kept.IsAlive());
    // With neither a pool nor destroy-on-complete, landing leaves the copy active, and the pool
    // still counts it as spawned.
    EXPECT_TRUE(coin->IsActiveInHierarchy());
    EXPECT_TRUE(pool->IsSpawned(*coin));
}

TEST_F(CurvyTracingPoolTest, WithThePoolGoneDestroyOnCompleteDecides) {
    // Taken while the pool is alive, so that it later stands for a pool that has gone rather than
    // for no pool at all.
    const Ref<ObjectPool> gone(*pool);
    t.world.Destroy(&pool->GetSceneObject());
    // The destroy takes effect at the end of a frame, so one has to pass before the reference
    // reads as dead.
    t.Step();
    ASSERT_FALSE(gone.IsAlive());
    for (const bool destroy : {true, false}) {
        SCOPED_TRACE(destroy);
        SceneObject& item = t.world.CreateObject("Item");
        const Ref<SceneObject> kept(item);
        CurvyTracing& flight = Launch(item).SetDestroyOnComplete(destroy);
        // Set on the field directly, since the test needs the dead reference itself and no longer
        // has a live pool to pass to SetObjectPool.
        flight.objectPool = gone;
        flight.Play();
        arrivals = 0;
        StepUntilArrival();
        ASSERT_EQ(arrivals, 1);
        t.Step();
        // The dead pool counts as none: the item is gone when destroy is true and still there when
        // it is false.
        EXPECT_EQ(kept.IsAlive(), !destroy);
    }
}

TEST_F(CurvyTracingPoolTest, ReadsThePoolFromAScene) {
    // A world of its own, because the fixture's world already holds a Goal and a Pool.
    sw::test::TestWorld w;
    ASSERT_TRUE(w.LoadScene(R"({"objects": [
        {"name": "Goal"}, {"name": "Pool", "components": [{"type": "ObjectPool", "template": "Goal"}]},
        {"name": "Item", "components": [{"type": "CurvyTracing", "target": "Goal", "objectPool": "Pool"}]}
    ]})"));
    const auto* flight = w.world.FindRoot("Item")->GetComponent<CurvyTracing>();
    ASSERT_NE(flight, nullptr);
    // The scene gives only the object's name, and the field ends up pointing at the ObjectPool
    // component on that object.
    EXPECT_EQ(flight->objectPool.Get(), w.world.FindRoot("Pool")->GetComponent<ObjectPool>());
}

}  // namespace
}  // namespace sw::lib
