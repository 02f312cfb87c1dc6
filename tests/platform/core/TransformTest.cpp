#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "tests/support/Expect.h"

namespace sw::platform {
namespace {

using sw::test::ExpectNear;

TEST(Transform, EulerAnglesApplyZThenXThenY) {
    struct Case {
        Vec3 euler;
        Vec3 forward;  // where +Z ends up
        Vec3 right;    // where +X ends up
    };
    const Case cases[] = {
        {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},  // a positive turn about Y takes forward toward right
        {{90, 0, 0}, {0, -1, 0}, {1, 0, 0}},  // a positive turn about X pitches forward down
        {{0, 0, 90}, {0, 0, 1}, {0, 1, 0}},   // a positive turn about Z rolls right up
        // Z first, then X, then Y: right rolls up, pitches to +Z, then yaws to +X; forward
        // ignores the roll, pitches down and stays there under the yaw.
        {{90, 90, 90}, {0, -1, 0}, {1, 0, 0}},
        {{30, 0, 90}, {0, -0.5f, 0.8660254f}, {0, 0.8660254f, 0.5f}},
    };
    for (const Case& c : cases) {
        const Quat q = QuatFromEuler(c.euler);
        ExpectNear(q * VEC3_FORWARD, c.forward);
        ExpectNear(q * VEC3_RIGHT, c.right);
    }
}

TEST(Transform, EulerRoundTripsInZeroTo360) {
    const Vec3 angles[] = {{10, 20, 30}, {350, 190, 5}, {-30, -45, -60}, {89, 10, 0}};
    for (const Vec3& a : angles) {
        const Vec3 back = EulerFromQuat(QuatFromEuler(a));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        const Quat q1 = QuatFromEuler(a);
        const Quat q2 = QuatFromEuler(back);
        EXPECT_NEAR(std::abs(glm::dot(q1, q2)), 1.0f, 1e-5f) << a.x << " " << a.y << " " << a.z;
    }
}

TEST(Transform, LookRotationPointsForwardAndKeepsUp) {
    const Quat q = LookRotation({1, 0, 1});
    ExpectNear(q * VEC3_FORWARD, glm::normalize(Vec3(1, 0, 1)));
    ExpectNear(q * VEC3_UP, {0, 1, 0});
    ExpectNear(EulerFromQuat(q), {0, 45, 0}, 1e-3f);
    // Straight down still gives a valid rotation.
    ExpectNear(LookRotation({0, -2, 0}) * VEC3_FORWARD, {0, -1, 0});
    ExpectNear(LookRotation({0, 0, 0}) * VEC3_FORWARD, {0, 0, 1});
}

TEST(Transform, WorldPoseFollowsTheParentChain) {
    World world;
    Transform& parent = world.CreateObject("parent").GetTransform();
    Transform& child = world.CreateObject("child", &parent).GetTransform();
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    child.SetLocalPosition({0, 0, 1});
    ExpectNear(child.Position(), {12, 0, 0});
    ExpectNear(child.Forward(), {1, 0, 0});
    ExpectNear(child.LossyScale(), {2, 2, 2});
    // Moving the parent again moves the child (the cached matrix is refreshed).
    parent.SetPosition({0, 5, 0});
    ExpectNear(child.Position(), {2, 5, 0});
    child.SetPosition({0, 5, -4});
    ExpectNear(child.LocalPosition(), {2, 0, 0});
    ExpectNear(parent.InverseTransformPoint(child.Position()), child.LocalPosition());
}

// A parent's inverse matrix is kept for children placed in world space; it must follow the parent.
TEST(Transform, WorldPlacementUnderAParentFollowsEveryMoveOfTheParent) {
    World world;
    Transform& parent = world.CreateObject("parent").GetTransform();
    Transform& child = world.CreateObject("child", &parent).GetTransform();
    parent.SetPosition({1, 0, 0});
    child.SetPosition({3, 0, 0});
    ExpectNear(child.LocalPosition(), {2, 0, 0});
    for (const Vec3& parentAt : {Vec3(0, 4, 0), Vec3(0, 4, 0), Vec3(-2, 0, 1)}) {
        parent.SetPosition(parentAt);
        child.SetPosition({3, 0, 0});
        ExpectNear(child.LocalPosition(), Vec3(3, 0, 0) - parentAt);
        ExpectNear(parent.InverseTransformPoint({3, 0, 0}), Vec3(3, 0, 0) - parentAt);
    }
    parent.SetLocalScale({2, 2, 2});
    child.SetPosition({3, 0, 0});
    ExpectNear(child.LocalPosition(), (Vec3(3, 0, 0) - Vec3(-2, 0, 1)) / 2.0f);
}

// The stamp tells a reader that kept a copy of the world matrix whether the copy is still good: it
// stands while nothing above or on the transform moves, and moves with any change up the chain.
TEST(Transform, TheMatrixStampMovesExactlyWhenTheWorldMatrixMayHaveChanged) {
    World world;
    Transform& parent = world.CreateObject("parent").GetTransform();
    Transform& child = world.CreateObject("child", &parent).GetTransform();
    Transform& other = world.CreateObject("other").GetTransform();
    const std::uint64_t first = child.MatrixStamp();
    EXPECT_EQ(child.MatrixStamp(), first) << "read again, nothing changed";
    EXPECT_NE(other.MatrixStamp(), first) << "no two transforms share a stamp";
    other.SetPosition({1, 0, 0});
    EXPECT_EQ(child.MatrixStamp(), first) << "a transform elsewhere moved";
    parent.SetPosition({0, 2, 0});
    const std::uint64_t moved = child.MatrixStamp();
    EXPECT_NE(moved, first) << "the parent moved";
    ExpectNear(child.Position(), Vec3(0, 2, 0));
    child.SetLocalScale({2, 2, 2});
    EXPECT_NE(child.MatrixStamp(), moved) << "its own scale changed";
}

TEST(Transform, SetParentKeepsTheWorldPoseOrTheLocalValues) {
    World world;
    Transform& parent = world.CreateObject("parent").GetTransform();
    parent.SetPosition({5, 0, 0});
    parent.SetEulerAngles({0, 180, 0});
    parent.SetLocalScale({2, 2, 2});

    Transform& kept = world.CreateObject("kept").GetTransform();
    kept.SetPosition({1, 2, 3});
    kept.SetEulerAngles({0, 45, 0});
    ASSERT_TRUE(kept.SetParent(&parent, true));
    ExpectNear(kept.Position(), {1, 2, 3});
    ExpectNear(kept.EulerAngles(), {0, 45, 0}, 1e-3f);
    ExpectNear(kept.LossyScale(), {1, 1, 1});
    ExpectNear(kept.LocalPosition(), {2, 1, -1.5f});

    Transform& moved = world.CreateObject("moved").GetTransform();
    moved.SetPosition({1, 0, 0});
    ASSERT_TRUE(moved.SetParent(&parent, false));
    ExpectNear(moved.LocalPosition(), {1, 0, 0});
    ExpectNear(moved.Position(), {3, 0, 0});

    ASSERT_TRUE(kept.SetParent(nullptr, true));
    ExpectNear(kept.Position(), {1, 2, 3});
    EXPECT_EQ(parent.ChildCount(), 1);
    EXPECT_EQ(parent.GetChild(0), &moved);
}

TEST(Transform, ParentingIntoItsOwnSubtreeIsRefused) {
    World world;
    Transform& a = world.CreateObject("a").GetTransform();
    Transform& b = world.CreateObject("b", &a).GetTransform();
    Transform& c = world.CreateObject("c", &b).GetTransform();
    EXPECT_FALSE(a.SetParent(&c));
    EXPECT_FALSE(a.SetParent(&a));
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(c.Parent(), &b);
    EXPECT_EQ(a.Find("b/c"), &c);
    EXPECT_EQ(a.Find("b/x"), nullptr);
}

TEST(Transform, RotateAroundAPoint) {
    World world;
    Transform& t = world.CreateObject("t").GetTransform();
    t.SetPosition({1, 0, 0});
    t.RotateAround({0, 0, 0}, VEC3_UP, 90);
    ExpectNear(t.Position(), {0, 0, -1});
    ExpectNear(t.Forward(), {1, 0, 0});
}

// World rotations are kept between reads; a change anywhere above must still reach them, whether
// or not the matrices along the chain were read (each cache has its own dirty flag).
TEST(Transform, KeptWorldRotationFollowsChangesAbove) {
    World world;
    Transform& root = world.CreateObject("root").GetTransform();
    Transform& middle = world.CreateObject("middle", &root).GetTransform();
    Transform& leaf = world.CreateObject("leaf", &middle).GetTransform();
    middle.SetLocalEulerAngles({0, 90, 0});
    ExpectNear(leaf.Forward(), {1, 0, 0});  // rotations read, matrices never

    root.SetLocalEulerAngles({0, 90, 0});
    ExpectNear(leaf.Forward(), {0, 0, -1});

    (void)leaf.LocalToWorldMatrix();  // now both caches are clean down the chain
    root.SetLocalEulerAngles({0, 0, 0});
    ExpectNear(leaf.Forward(), {1, 0, 0});
    ExpectNear(leaf.TransformDirection({0, 0, 1}), {1, 0, 0});

    Transform& other = world.CreateObject("other").GetTransform();
    other.SetLocalEulerAngles({0, 180, 0});
    ASSERT_TRUE(leaf.SetParent(&other, false));
    ExpectNear(leaf.Forward(), {0, 0, -1});
}

}  // namespace
}  // namespace sw::platform
