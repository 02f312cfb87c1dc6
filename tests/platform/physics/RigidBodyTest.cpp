/*
 * Runs a simulated world for a set number of frames or seconds and checks where rigid bodies end
 * up and how fast they move. A test builds its scene in a fresh TestWorld, adds collider shapes
 * and a body, advances time, then reads the result from the object's transform and from the body.
 * Expected values come from simple mechanics with g = 9.81, and tolerances absorb contact softness
 * and the mismatch between frames and physics steps. Exact comparisons are kept for rules that
 * allow no drift: frozen axes, a transform equal to its body's pose, and repeat runs that agree
 * bit for bit.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "platform/core/FrameTime.h"
#include "tests/platform/physics/PhysicsTestUtil.h"
#include "tests/support/TestWorld.h"

namespace sw::test {
namespace {

using platform::CapsuleDirection;
using platform::RigidBody;
using platform::RigidbodyConstraints;
using platform::SceneObject;
using platform::Vec3;

// One shape to drop and the height at which its object should come to rest. The height belongs to
// the object's origin, so it can be negative when the collider sits higher than the origin.
struct DropCase {
    const char* name;
    std::function<void(SceneObject&)> addShape;
    float restHeight;  // of the object's origin above the ground
};
void PrintTo(const DropCase& c, std::ostream* os) {
    *os << c.name;
}

class DroppedItem : public ::testing::TestWithParam<DropCase> {};

// The fall from 3 m takes under a second even with drag, so four seconds leave time to settle and
// then to fall asleep. The x and z checks catch a shape that rolls or slides off its drop point.
TEST_P(DroppedItem, LandsOnTheGroundAndRests) {
    TestWorld t;
    AddGround(t.world);
    SceneObject& item = Place(t.world, "Item", {1, 3, 2});
    GetParam().addShape(item);
    auto& body = item.AddComponent<RigidBody>();
    body.SetDrag(1);  // as dropped pickups are

    t.StepSeconds(4);

    const Vec3 at = item.GetTransform().Position();
    EXPECT_NEAR(at.y, GetParam().restHeight, 0.03) << "it lies on the ground, neither in it nor above it";
    EXPECT_NEAR(at.x, 1, 0.05);
    EXPECT_NEAR(at.z, 2, 0.05);
    EXPECT_LT(glm::length(body.Velocity()), 0.05f);
    EXPECT_TRUE(body.IsSleeping()) << "at rest long enough to sleep";
    // Exactly zero, with no tolerance: the transform may not lag behind the body or be a smoothed
    // copy of its pose once the body is at rest.
    EXPECT_EQ(glm::length(body.Position() - at), 0) << "the transform is the body's pose";
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, DroppedItem,
    ::testing::Values(
        DropCase{"Box",
                 [](SceneObject& o) {
                     AddBox(o, {0.5f, 0.5f, 0.5f});
                 },
                 0.25f},
        DropCase{"Sphere", [](SceneObject& o) { AddSphere(o, 0.3f); }, 0.3f},
        DropCase{"LyingCapsule", [](SceneObject& o) { AddCapsule(o, 0.2f, 1, CapsuleDirection::X); }, 0.2f},
        DropCase{"OffsetChildBox",
                 [](SceneObject& o) {
                     // The child is placed in world space, 0.5 above the item's origin at y = 3.
                     // At rest the box centre is at its half height 0.25, so the origin ends at
                     // 0.25 - 0.5 = -0.25, below the ground.
                     SceneObject& child = Place(o.GetWorld(), "Shape", {1, 3.5f, 2}, &o.GetTransform());
                     AddBox(child, {0.5f, 0.5f, 0.5f});
                 },
                 -0.25f}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(RigidBody, DragSetsTheTerminalSpeedOfAFall) {
    // Each step takes drag x dt of the velocity away, so a long fall settles at g / drag.
    struct Case {
        float drag;
        float seconds;
        float expectedSpeed;
    };
    // Without drag one second of fall gives 9.81 x 1. With drag the gap to g / drag shrinks
    // roughly as e^(-drag x t): about 0.03% is left for drag 1 after 8 s and far less for drag 4
    // after 4 s, both well inside the 1% tolerance.
    for (const Case& c : {Case{0, 1, 9.81f}, Case{1, 8, 9.81f}, Case{4, 4, 9.81f / 4}}) {
        TestWorld t;
        SceneObject& item = Place(t.world, "Item", {0, 1000, 0});
        AddSphere(item, 0.5f);
        auto& body = item.AddComponent<RigidBody>();
        body.SetDrag(c.drag);
        t.StepSeconds(c.seconds);
        EXPECT_NEAR(-body.Velocity().y, c.expectedSpeed, c.expectedSpeed * 0.01f) << "drag " << c.drag;
        EXPECT_NEAR(body.Velocity().x, 0, 1e-6);
    }
}

TEST(RigidBody, FreezeFlagsHoldTheFrozenAxesUnderAnImpulse) {
    struct Case {
        RigidbodyConstraints constraints;
        // Whether a move along the axis, or a turn about any axis, is expected to show after the
        // push.
        bool xMoves, yMoves, zMoves, turns;
    };
    const Case cases[] = {
        {RigidbodyConstraints::None, true, true, true, true},
        {static_cast<RigidbodyConstraints>(126), false, false, false, false},
        {RigidbodyConstraints::FreezePositionY, true, false, true, true},
        {RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ, false, true, false,
         true},
        {RigidbodyConstraints::FreezeRotation, true, true, true, false},
    };
    for (const Case& c : cases) {
        TestWorld t;
        SceneObject& item = Place(t.world, "Item", {0, 5, 0});
        AddBox(item, {1, 1, 1});
        auto& body = item.AddComponent<RigidBody>();
        body.SetConstraints(c.constraints);
        // The start pose is read after one frame, so movement is measured from a pose the
        // simulation has already handled.
        t.Step();
        const Vec3 start = item.GetTransform().Position();
        const platform::Quat startRotation = item.GetTransform().Rotation();
        // The push and the spin have a part on each axis, so a flag that fails to hold its axis
        // shows up whichever one it is.
        body.AddForce({3, 4, 5});
        body.SetAngularVelocity({2, 3, 1});
        t.StepSeconds(0.5);

        const Vec3 moved = item.GetTransform().Position() - start;
        // The dot product of two unit quaternions is the cosine of half the angle between them.
        // The absolute value is needed because q and -q are the same rotation. The 1e-3 limit
        // below corresponds to a turn of about 5 degrees; a 90 degree turn would give about 0.29.
        const float turned = 1 - std::abs(glm::dot(item.GetTransform().Rotation(), startRotation));
        const int flags = static_cast<int>(c.constraints);
        EXPECT_EQ(std::abs(moved.x) > 0.1f, c.xMoves) << flags;
        EXPECT_EQ(std::abs(moved.y) > 0.1f, c.yMoves) << flags;
        EXPECT_EQ(std::abs(moved.z) > 0.1f, c.zMoves) << flags;
        EXPECT_EQ(turned > 1e-3f, c.turns) << flags;
        if (!c.xMoves) {
            EXPECT_EQ(moved.x, 0) << "frozen means not a hair: " << flags;
        }
        if (!c.yMoves) {
            EXPECT_EQ(moved.y, 0) << flags;
        }
    }
}

TEST(RigidBody, WritingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
    TestWorld t;
    SceneObject& item = Place(t.world, "Item", {0, 50, 0});
    AddSphere(item, 0.5f);
    auto& body = item.AddComponent<RigidBody>();
    t.StepSeconds(0.5);
    const float speed = body.Velocity().y;
    // Half a second of free fall gives about -4.9 m/s. The looser limit allows for a physics step
    // that has not run yet, and proves there is a speed worth keeping.
    ASSERT_LT(speed, -4);

    item.GetTransform().SetPosition({10, 20, 0});
    // At about 5 m/s the body drops roughly a quarter of a metre in this time, which is why the
    // height must lie between 19.5 and 20. A speed still growing downwards shows that the teleport
    // did not reset it.
    t.StepSeconds(0.05);
    const Vec3 at = item.GetTransform().Position();
    EXPECT_NEAR(at.x, 10, 1e-4);
    EXPECT_LT(at.y, 20) << "carries on falling from the new place";
    EXPECT_GT(at.y, 19.5f);
    EXPECT_LT(body.Velocity().y, speed);
}

// Moves a rigid body each frame as the joystick does: from its pose by speed x frame time.
class Walker : public platform::Behaviour {
  public:
    Vec3 velocity{0, 0, 1};
    // Needs a RigidBody on the same object by the time of the first Update.
    void Update() override {
        auto* body = GetSceneObject().GetComponent<RigidBody>();
        // Position() has to include moves that no physics step has applied yet. Otherwise a second
        // Update before the next step would start from the old pose and replace the first move
        // instead of adding to it.
        body->MovePosition(body->Position() + velocity * platform::Time::DeltaTime());
    }
};

// With six frames to five physics steps, some frames pass without a step, and their moves must not
// be lost. Kinematic and dynamic bodies have to give the same distance.
TEST(RigidBody, MovesIssuedEachFrameAddUpBetweenPhysicsSteps) {
    for (const bool kinematic : {true, false}) {
        TestWorld t;  // 60 frames a second against 50 physics steps
        AddGround(t.world);
        SceneObject& walker = Place(t.world, "Walker", {0, 1, 0});
        AddCapsule(walker, 0.5f, 2, CapsuleDirection::Y);
        auto& body = walker.AddComponent<RigidBody>();
        body.SetKinematic(kinematic);
        // Keeps the upright capsule from toppling when it is dynamic, which would spoil the height
        // check.
        body.SetConstraints(RigidbodyConstraints::FreezeRotation);
        t.Step(10);  // settle
        const float startZ = walker.GetTransform().Position().z;
        walker.AddComponent<Walker>();
        t.Step(60);  // one second of Updates, each moving by its frame's delta time

        // The body already counts all 60 moves, 60 x 1/60 = 1 m, while the transform shows only
        // the 59 that a step has applied, about 0.983 m.
        EXPECT_NEAR(body.Position().z - startZ, 1.0f, 1e-3) << "kinematic " << kinematic;
        EXPECT_NEAR(walker.GetTransform().Position().z - startZ, 59.0f / 60, 1e-3)
            << "the last frame's move waits for the next step";
        EXPECT_NEAR(walker.GetTransform().Position().y, 1, 0.03) << "walks on the ground";
    }
}

TEST(RigidBody, KinematicBodyPushesDynamicOnesOnItsWay) {
    TestWorld t;
    AddGround(t.world);
    SceneObject& crate = Place(t.world, "Crate", {0, 0.5f, 2});
    AddBox(crate, {1, 1, 1});
    crate.AddComponent<RigidBody>();
    SceneObject& pusher = Place(t.world, "Pusher", {0, 0.5f, 0});
    AddBox(pusher, {1, 1, 1});
    pusher.AddComponent<RigidBody>().SetKinematic(true);
    pusher.AddComponent<Walker>().velocity = {0, 0, 2};
    t.StepSeconds(2);
    // The faces start 1 m apart and meet after half a second. After 2 s at 2 m/s the pusher is
    // near z = 4, and two half widths put the crate's centre near 5; 4.4 leaves room for contact
    // softness and a pending move.
    EXPECT_GT(crate.GetTransform().Position().z, 4.4f) << "pushed ahead of the pusher";
}

TEST(RigidBody, ABodyWithoutCollidersFallsThroughEverything) {
    TestWorld t;
    AddGround(t.world);
    SceneObject& ghost = Place(t.world, "Ghost", {0, 1, 0});
    ghost.AddComponent<RigidBody>();
    t.StepSeconds(1);
    // One second of free fall covers about 4.9 m, so from y = 1 the body should be near -3.9, far
    // below the ground.
    EXPECT_LT(ghost.GetTransform().Position().y, -2);
}

TEST(RigidBody, RemovingTheBodyLeavesItsColliderStaticWhereItStands) {
    TestWorld t;
    AddGround(t.world);
    SceneObject& item = Place(t.world, "Item", {0, 2, 0});
    auto& box = AddBox(item, {0.5f, 0.5f, 0.5f});
    auto& body = item.AddComponent<RigidBody>();
    t.StepSeconds(0.2);
    auto& physics = platform::PhysicsWorld::Of(t.world);
    EXPECT_EQ(box.AttachedRigidBody(), &body);
    EXPECT_EQ(physics.BodyCount(), 1);

    // The reference body is dead from here on; the item and its box live on and are what the rest
    // of the test reads.
    t.world.DestroyImmediate(body);
    const float y = item.GetTransform().Position().y;
    t.StepSeconds(0.5);
    EXPECT_EQ(physics.BodyCount(), 0);
    EXPECT_EQ(box.AttachedRigidBody(), nullptr);
    EXPECT_EQ(item.GetTransform().Position().y, y);
    platform::Ref<platform::Collider> found[2];
    // The item has fallen only about 0.2 m from y = 2, so the small sphere cannot reach the ground
    // and the box is the single hit. Room for two results lets a duplicate show up in the count.
    EXPECT_EQ(physics.OverlapSphere({0, y, 0}, 0.1f, found), 1) << "still there, as a static collider";
}

TEST(RigidBody, TheSameSceneRunsTheSameBitForBit) {
    auto run = [] {
        TestWorld t;
        AddGround(t.world);
        std::vector<SceneObject*> items;
        for (int i = 0; i < 20; ++i) {
            // Boxes 0.5 high are spaced 0.6 apart, and the remainders shift them sideways by up to
            // 0.2 in x and 0.28 in z. They land off centre on each other, giving many contacts
            // whose order could affect the result.
            SceneObject& item = Place(t.world, "Item", {0.1f * (i % 3), 1 + 0.6f * i, 0.07f * (i % 5)});
            AddBox(item, {0.5f, 0.5f, 0.5f});
            item.AddComponent<RigidBody>().SetDrag(1);
            items.push_back(&item);
        }
        t.StepSeconds(3);
        std::vector<float> state;
        for (SceneObject* item : items) {
            const Vec3 p = item->GetTransform().Position();
            const platform::Quat q = item->GetTransform().Rotation();
            // Plain floats are copied out because the objects die with the world when the lambda
            // returns.
            state.insert(state.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
        }
        return state;
    };
    const std::vector<float> first = run();
    const std::vector<float> second = run();
    ASSERT_EQ(first.size(), second.size());
    // Comparing bytes is stricter than comparing values: 0.0 and -0.0 would count as different.
    // The size check above keeps memcmp within both arrays.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

TEST(RigidBody, SceneFieldsConfigureBodiesAndColliders) {
    TestWorld t;
    ASSERT_TRUE(t.LoadScene(R"({"objects": [
      {"name": "Ground", "components": [{"type": "GroundPlane"}]},
      {"name": "Crate", "transform": {"position": [0, 3, 0]},
       "components": [{"type": "BoxCollider", "size": [2, 1, 2], "center": [0, 0.5, 0]},
                      {"type": "RigidBody", "mass": 3, "drag": 1, "constraints": "FreezeRotation"}]},
      {"name": "Pinned", "transform": {"position": [5, 3, 0]},
       "components": [{"type": "SphereCollider", "radius": 0.5, "isTrigger": true},
                      {"type": "RigidBody", "constraints": 126, "useGravity": false}]}
    ]})"));
    t.StepSeconds(3);
    SceneObject* crate = t.world.FindRoot("Crate");
    auto* body = crate->GetComponent<RigidBody>();
    EXPECT_FLOAT_EQ(body->Mass(), 3);
    EXPECT_FLOAT_EQ(body->Drag(), 1);
    EXPECT_EQ(body->Constraints(), RigidbodyConstraints::FreezeRotation);
    EXPECT_NEAR(crate->GetTransform().Position().y, 0, 0.03)
        << "the box's bottom (center 0.5, half height 0.5) on the ground";
    auto* pinned = t.world.FindRoot("Pinned")->GetComponent<RigidBody>();
    // The scene may give constraints as a name, as the crate does, or as a number, as here; 126
    // must read back as FreezeAll.
    EXPECT_EQ(pinned->Constraints(), RigidbodyConstraints::FreezeAll);
    EXPECT_EQ(t.world.FindRoot("Pinned")->GetTransform().Position().y, 3);
}

}  // namespace
}  // namespace sw::test
