/*
 * Checks the GameUtil helpers that act on a running world: tag tests on colliders and collisions,
 * scene changes, persistent singletons, component lookup, rigid body constraints and the physics
 * step. Each test builds its own TestWorld and drives it by hand. LoadBuildIndex has its effect at
 * once, while scene changes asked for through GameUtil only show after Step ends the frame.
 */
#include <gtest/gtest.h>

#include "lib/util/GameUtil.h"
#include "platform/core/FrameTime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"
#include "tests/support/TestComponents.h"
#include "tests/support/TestWorld.h"

namespace sw::lib {
namespace {

using platform::RigidbodyConstraints;

// A type no registry knows, to see the fallback name.
class UnregisteredThing : public platform::Behaviour {};

TEST(GameUtilTags, IsComparesTheTagOfTheCollidersObjectExactly) {
    test::TestWorld t;
    SceneObject& player = t.world.CreateObject("Player");
    player.SetTag("Player");
    platform::BoxCollider& collider = player.AddComponent<platform::BoxCollider>();

    EXPECT_TRUE(GameUtil::Is(collider, "Player"));
    EXPECT_FALSE(GameUtil::IsNot(collider, "Player"));
    // Neither a different case nor a mere prefix counts as a match.
    EXPECT_FALSE(GameUtil::Is(collider, "player"));
    EXPECT_FALSE(GameUtil::Is(collider, "Play"));
    EXPECT_TRUE(GameUtil::IsNot(collider, "Crop"));
}

TEST(GameUtilTags, IsOnACollisionLooksAtTheObjectItNames) {
    test::TestWorld t;
    SceneObject& body = t.world.CreateObject("Body");
    body.SetTag("Player");
    SceneObject& part = t.world.CreateObject("Part", &body.GetTransform());
    platform::BoxCollider& collider = part.AddComponent<platform::BoxCollider>();

    // The collision names the body apart from the collider, whose own object is the child. A
    // lookup through the collider would find no "Player" tag here.
    platform::Collision collision{collider, body};
    EXPECT_TRUE(GameUtil::Is(collision, "Player"));  // the collider's own object is untagged
    EXPECT_FALSE(GameUtil::IsNot(collision, "Player"));

    // The collision outlives the object it names, and asking for the tag must still work: Is turns
    // false and IsNot stays its exact opposite.
    t.world.DestroyImmediate(body);
    EXPECT_FALSE(GameUtil::Is(collision, "Player"));  // a gone object has no tag
    EXPECT_TRUE(GameUtil::IsNot(collision, "Player"));
}

TEST(GameUtilScenes, ReloadSceneLoadsTheActiveSceneAgainAtTheEndOfTheFrame) {
    test::TestWorld t;
    ASSERT_TRUE(t.LoadBuildIndex(1));
    // The new name marks this loaded copy. A fresh load brings "SecondThing" back and leaves
    // nothing called "Changed", which tells a real reload from a scene left as it was.
    t.world.FindRoot("SecondThing")->SetName("Changed");
    GameUtil::ReloadScene();
    EXPECT_NE(t.world.FindRoot("Changed"), nullptr);  // not before the frame ends
    t.Step();
    EXPECT_EQ(t.world.FindRoot("Changed"), nullptr);
    EXPECT_NE(t.world.FindRoot("SecondThing"), nullptr);
    // One entry for the load at the top and one for the reload, both of build index 1.
    EXPECT_EQ(t.scenes.History(), (std::vector<int>{1, 1}));
}

TEST(GameUtilScenes, OpenSceneReplacesTheSceneByName) {
    test::TestWorld t;
    ASSERT_TRUE(t.LoadBuildIndex(0));
    // The scene is asked for by name, and the check on the active index shows that "second" leads
    // to build index 1.
    GameUtil::OpenScene("second");
    t.Step();
    EXPECT_EQ(t.scenes.ActiveSceneIndex(), 1);
    EXPECT_EQ(t.world.FindRoot("FirstThing"), nullptr);
    EXPECT_NE(t.world.FindRoot("Keeper"), nullptr);  // persistent objects stay
}

TEST(GameUtilObjects, NewSingletonMakesAPersistentObjectAtTheOrigin) {
    test::TestWorld t;
    ASSERT_TRUE(t.LoadBuildIndex(0));
    SceneObject& named = GameUtil::NewSingleton("Services");
    EXPECT_EQ(named.GetName(), "Services");
    EXPECT_EQ(named.GetTransform().Position(), (Vec3{0, 0, 0}));
    EXPECT_TRUE(named.IsPersistent());

    // The typed form makes the object and adds the component in one call. The object is named "~"
    // plus the type's registered name, or plus its full C++ name with namespaces when it has none.
    test::Probe& probe = GameUtil::NewSingleton<test::Probe>();
    EXPECT_EQ(probe.GetSceneObject().GetName(), "~Probe");  // the name scenes know it by
    EXPECT_TRUE(probe.GetSceneObject().IsPersistent());
    EXPECT_EQ(GameUtil::NewSingleton<UnregisteredThing>().GetSceneObject().GetName(),
              "~sw::lib::(anonymous namespace)::UnregisteredThing");

    // The reference tells whether the component is still alive after another scene is loaded,
    // which is the point of a persistent object.
    const platform::Ref<test::Probe> kept(probe);
    ASSERT_TRUE(t.LoadBuildIndex(1));
    EXPECT_TRUE(kept.IsAlive());
    EXPECT_NE(t.world.FindRoot("Services"), nullptr);
}

TEST(GameUtilObjects, GetOrAddComponentAddsOnlyWhenMissing) {
    test::TestWorld t;
    SceneObject& object = t.world.CreateObject("thing");
    test::Probe& added = GameUtil::GetOrAddComponent<test::Probe>(object);
    added.count = 5;
    test::Probe& again = GameUtil::GetOrAddComponent<test::Probe>(object);
    // Comparing addresses shows that the second call handed back the existing component rather
    // than an equal new one.
    EXPECT_EQ(&again, &added);
    EXPECT_EQ(object.GetComponents<test::Probe>().size(), 1u);
}

TEST(GameUtilRigidBodies, FreezeKeepsThePreviousFlagsForUnFreeze) {
    test::TestWorld t;
    platform::RigidBody& body = t.world.CreateObject("crate").AddComponent<platform::RigidBody>();
    const RigidbodyConstraints upright =
        RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;
    body.SetConstraints(upright);

    EXPECT_EQ(GameUtil::SaveData(body).constraints, upright);
    // Freeze returns the flags as they were before it changed them; the caller has to keep that
    // value to be able to go back.
    const RigidbodyData before = GameUtil::Freeze(body);
    EXPECT_EQ(before.constraints, upright);
    // Compared as a number: 126 has bits 1 to 6 set and bit 0 clear.
    EXPECT_EQ(static_cast<int>(body.Constraints()), 126);

    // Three ways to release: saved data puts the old flags back, no argument clears them all, and
    // explicit flags replace whatever is set.
    GameUtil::UnFreeze(body, before);
    EXPECT_EQ(body.Constraints(), upright);
    GameUtil::UnFreeze(body);
    EXPECT_EQ(body.Constraints(), RigidbodyConstraints::None);
    GameUtil::UnFreeze(body, RigidbodyConstraints::FreezePositionY);
    EXPECT_EQ(body.Constraints(), RigidbodyConstraints::FreezePositionY);
}

TEST(GameUtilPhysicsTime, TheFixedStepFollowsTheTimeScale) {
    test::TestWorld t;
    platform::Time::SetTimeScale(0.5f);
    GameUtil::UpdatePhysicsTimeScale();
    EXPECT_FLOAT_EQ(platform::Time::FixedDeltaTime(), 0.01f);
    platform::Time::SetTimeScale(2);
    GameUtil::UpdatePhysicsTimeScale();
    // Both results come from a step of 0.02 at normal speed: 0.02 * 0.5 = 0.01, then 0.02 * 2 =
    // 0.04. Scaling the previous step instead would give 0.01 * 2 = 0.02, so repeated calls must
    // not build on each other.
    EXPECT_FLOAT_EQ(platform::Time::FixedDeltaTime(), 0.04f);
}

}  // namespace
}  // namespace sw::lib
