// A collider moves with the nearest body above it, whichever transform of its chain was re-parented.

#include <gtest/gtest.h>

#include "tests/platform/physics/PhysicsTestUtil.h"
#include "tests/support/TestWorld.h"

namespace sw::test {
namespace {

using platform::RigidBody;
using platform::SceneObject;
using platform::Transform;

// Crate (body) > Shelf (body) and a loose Stand > Slot > Item with a box; a case re-parents one
// transform and names the body the item's box must end on.
struct Scene {
    TestWorld t;
    SceneObject& crate = Place(t.world, "Crate", {0, 5, 0});
    SceneObject& shelf = Place(t.world, "Shelf", {0, 5, 0}, &crate.GetTransform());
    SceneObject& stand = Place(t.world, "Stand", {4, 5, 0});
    SceneObject& slot = Place(t.world, "Slot", {4, 5, 0}, &stand.GetTransform());
    SceneObject& item = Place(t.world, "Item", {4, 5, 0}, &slot.GetTransform());
    RigidBody& crateBody = Kinematic(crate);
    RigidBody& shelfBody = Kinematic(shelf);
    platform::BoxCollider& box = AddBox(item, {0.5f, 0.5f, 0.5f});

    static RigidBody& Kinematic(SceneObject& object) {
        auto& body = object.AddComponent<RigidBody>();
        body.SetKinematic(true);
        return body;
    }
};

TEST(Reparent, TheColliderFollowsTheNearestBodyOfItsNewChain) {
    struct Case {
        const char* what;
        Transform* (*moved)(Scene&);
        Transform* (*parent)(Scene&);
        RigidBody* (*expected)(Scene&);
    };
    const Case cases[] = {
        {"an ancestor goes under a body", [](Scene& s) { return &s.stand.GetTransform(); },
         [](Scene& s) { return &s.crate.GetTransform(); }, [](Scene& s) { return &s.crateBody; }},
        {"the item goes under the inner body", [](Scene& s) { return &s.item.GetTransform(); },
         [](Scene& s) { return &s.shelf.GetTransform(); }, [](Scene& s) { return &s.shelfBody; }},
        {"an ancestor goes under the inner body", [](Scene& s) { return &s.slot.GetTransform(); },
         [](Scene& s) { return &s.shelf.GetTransform(); }, [](Scene& s) { return &s.shelfBody; }},
        {"the item moves within the loose chain", [](Scene& s) { return &s.item.GetTransform(); },
         [](Scene& s) { return &s.stand.GetTransform(); }, [](Scene&) -> RigidBody* { return nullptr; }},
    };
    for (const Case& c : cases) {
        Scene s;
        s.t.StepSeconds(0.05);
        ASSERT_EQ(s.box.AttachedRigidBody(), nullptr) << c.what;
        c.moved(s)->SetParent(c.parent(s));
        s.t.StepSeconds(0.05);
        EXPECT_EQ(s.box.AttachedRigidBody(), c.expected(s)) << c.what;
    }
}

// Under the outer body first, then moved under the inner one: the nearer body takes it, although
// the outer one is still above it.
TEST(Reparent, ANearerBodyTakesTheColliderFromAFartherOne) {
    Scene s;
    s.item.GetTransform().SetParent(&s.crate.GetTransform());
    s.t.StepSeconds(0.05);
    ASSERT_EQ(s.box.AttachedRigidBody(), &s.crateBody);
    s.item.GetTransform().SetParent(&s.shelf.GetTransform());
    s.t.StepSeconds(0.05);
    EXPECT_EQ(s.box.AttachedRigidBody(), &s.shelfBody);
}

// Back and forth over several steps: each change of the chain is seen, none is remembered stale.
TEST(Reparent, OnAndOffABodyStepAfterStep) {
    Scene s;
    Transform& stand = s.stand.GetTransform();
    for (int round = 0; round < 3; ++round) {
        stand.SetParent(&s.shelf.GetTransform());
        s.t.StepSeconds(0.05);
        EXPECT_EQ(s.box.AttachedRigidBody(), &s.shelfBody) << "round " << round;
        // Another re-parenting elsewhere in between must not disturb it.
        Place(s.t.world, "Other", {9, 0, 0}).GetTransform().SetParent(&s.crate.GetTransform());
        s.t.StepSeconds(0.05);
        EXPECT_EQ(s.box.AttachedRigidBody(), &s.shelfBody) << "round " << round;
        stand.SetParent(nullptr);
        s.t.StepSeconds(0.05);
        EXPECT_EQ(s.box.AttachedRigidBody(), nullptr) << "round " << round;
    }
}

}  // namespace
}  // namespace sw::test
