/*
 * Checks how the parts of a ragdoll are locked, freed and pushed together. A RagdollBody lists its
 * RagdollComponent parts, and the first step gives each part a reference back to the body. Freeze
 * and UnFreeze act from the body on both parts. OnHit starts at the struck part: the release
 * reaches the whole doll, while the push stays with that part.
 */
#include <gtest/gtest.h>

#include "lib/util/RagdollBody.h"
#include "lib/util/RagdollComponent.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/RigidBody.h"
#include "tests/support/Expect.h"
#include "tests/support/TestWorld.h"

namespace sw::lib {
namespace {

using platform::RigidbodyConstraints;

// A floating ragdoll of two parts of mass 2; the arm starts with one axis locked.
struct Doll {
    // Owns the world. The pointers below borrow from it and are good only while it lives.
    test::TestWorld t;
    RagdollBody* body = nullptr;
    RagdollComponent* arm = nullptr;
    RagdollComponent* leg = nullptr;

    Doll() {
        // Gravity is off for both parts, so a velocity read later comes from a hit and not from
        // falling.
        EXPECT_TRUE(t.LoadScene(R"({"objects": [{"name": "Doll",
            "components": [{"type": "RagdollBody", "components": ["Doll/Arm", "Doll/Leg"]}],
            "children": [
              {"name": "Arm", "transform": {"position": [0, 5, 0]}, "components": [
                {"type": "RigidBody", "mass": 2, "useGravity": false, "constraints": "FreezeRotationX"},
                {"type": "BoxCollider"}, {"type": "RagdollComponent"}]},
              {"name": "Leg", "transform": {"position": [3, 5, 0]}, "components": [
                {"type": "RigidBody", "mass": 2, "useGravity": false},
                {"type": "BoxCollider"}, {"type": "RagdollComponent"}]}]}]})"));
        platform::SceneObject& doll = *t.world.FindRoot("Doll");
        body = doll.GetComponent<RagdollBody>();
        // The parts are taken by child index, so Arm has to stay first and Leg second in the
        // scene.
        arm = doll.GetTransform().GetChild(0)->GetSceneObject().GetComponent<RagdollComponent>();
        leg = doll.GetTransform().GetChild(1)->GetSceneObject().GetComponent<RagdollComponent>();
    }
};

TEST(Ragdoll, EveryPartLearnsItsBodyBeforeTheFirstFrame) {
    Doll d;
    EXPECT_FALSE(d.arm->body.IsAlive());
    d.t.Step();
    EXPECT_EQ(d.arm->body.Get(), d.body);
    EXPECT_EQ(d.leg->body.Get(), d.body);
}

TEST(Ragdoll, FreezeLocksEveryPartAndUnFreezeFreesEveryAxis) {
    Doll d;
    d.t.Step();
    d.body->Freeze();
    EXPECT_EQ(d.arm->rigidbody()->Constraints(), RigidbodyConstraints::FreezeAll);
    EXPECT_EQ(d.leg->rigidbody()->Constraints(), RigidbodyConstraints::FreezeAll);
    d.body->UnFreeze();
    EXPECT_EQ(d.arm->rigidbody()->Constraints(), RigidbodyConstraints::None) << "the old lock is not kept";
    EXPECT_EQ(d.leg->rigidbody()->Constraints(), RigidbodyConstraints::None);
}

TEST(Ragdoll, AHitOnAFrozenRagdollFreesItAllAndPushesOnlyTheHitPart) {
    Doll d;
    d.t.Step();
    d.body->Freeze();
    d.arm->OnHit({4, 0, 0});
    // Read with no step after OnHit, so the release and the push must both be in effect when it
    // returns.
    EXPECT_EQ(d.arm->rigidbody()->Constraints(), RigidbodyConstraints::None);
    EXPECT_EQ(d.leg->rigidbody()->Constraints(), RigidbodyConstraints::None);
    test::ExpectNear(d.arm->rigidbody()->Velocity(), {2, 0, 0});  // an impulse of 4 on a mass of 2
    test::ExpectNear(d.leg->rigidbody()->Velocity(), {0, 0, 0});
}

TEST(Ragdoll, AHitWithoutForceOnlyFreesIt) {
    Doll d;
    d.t.Step();
    d.body->Freeze();
    // Called without an argument, OnHit still has to free the arm, which was not the part struck.
    d.leg->OnHit();
    EXPECT_EQ(d.arm->rigidbody()->Constraints(), RigidbodyConstraints::None);
    test::ExpectNear(d.leg->rigidbody()->Velocity(), {0, 0, 0});
}

}  // namespace
}  // namespace sw::lib
