/*
 * Casts rays into a small room and checks what the component remembers of them. A cast fills
 * hitResult from slot 0 and sets hitCount; one given an origin and a direction also stores that
 * direction in lastDirection. CastReflect builds on this state: it starts at the current hit and
 * mirrors the stored direction on that hit's normal, so a cast with a direction and a hit has to
 * come first. CastTouch takes its ray from the main camera and the pointer instead.
 */
#include <gtest/gtest.h>

#include "lib/util/RayCast.h"
#include "platform/physics/Collider.h"
#include "tests/support/TestWorld.h"

namespace sw::test {
namespace {

using lib::RayCast;
using platform::Vec3;

// A floor slab whose top is y = 0, a wall whose face is x = 4.5, and a camera high above looking
// straight down.
constexpr const char* ROOM = R"({"objects": [
  {"name": "Caster", "components": [{"type": "RayCast", "castCount": 3, "maxDistance": 40}]},
  {"name": "Single", "components": [{"type": "RayCast", "castCount": 1}]},
  {"name": "Floor", "transform": {"position": [0, -0.5, 0]},
   "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
  {"name": "Wall", "transform": {"position": [5, 2, 0]},
   "components": [{"type": "BoxCollider", "size": [1, 6, 20]}]},
  {"name": "Eye", "tag": "MainCamera", "transform": {"position": [0, 10, 0], "rotation": [90, 0, 0]},
   "components": [{"type": "Camera"}]}
]})";

// Loads the room and runs one step before each test. Caster has room for 3 hits and Single for 1,
// so the two cover multi-hit and single-hit casts.
class RayCastTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(t.LoadScene(ROOM));
        t.Step();
        caster = t.world.FindRoot("Caster")->GetComponent<RayCast>();
        single = t.world.FindRoot("Single")->GetComponent<RayCast>();
    }
    TestWorld t;
    RayCast* caster = nullptr;
    RayCast* single = nullptr;
};

TEST_F(RayCastTest, HitArraysAreMadeAtCreationWithTheirCapacity) {
    EXPECT_EQ(caster->hitResult.size(), 3u);
    EXPECT_EQ(single->hitResult.size(), 1u);
    EXPECT_EQ(caster->mainCamera.Get(), t.world.FindRoot("Eye")->GetComponent<platform::Camera>());
}

TEST_F(RayCastTest, ASingleHitCastOverwritesSlotZeroOnAMiss) {
    ASSERT_TRUE(single->Cast({0, 2, 0}, {0, -1, 0}));
    EXPECT_EQ(single->hitCount, 1);
    EXPECT_NEAR(glm::length(single->hitPos() - Vec3(0, 0, 0)), 0, 1e-5);
    EXPECT_NEAR(glm::length(single->hitNormal() - Vec3(0, 1, 0)), 0, 1e-5);

    EXPECT_FALSE(single->Cast({0, 2, 0}, {0, 1, 0}));
    EXPECT_EQ(single->hitCount, 0);
    EXPECT_FALSE(single->hitSomethings());
    EXPECT_EQ(single->hitResult[0].GetCollider(), nullptr) << "the old hit is gone";
    // The earlier hit was at the origin too, so the null collider is what tells a cleared slot
    // from a stale one; this only fixes the point read after a miss.
    EXPECT_EQ(single->hitPos(), Vec3(0, 0, 0));
}

TEST_F(RayCastTest, AMultiHitCastReportsEveryHitNearestFirst) {
    // Across the room toward the wall: its near face only (leaving a shape is no hit).
    ASSERT_TRUE(caster->Cast({-8, 1, 0}, {1, 0, 0}));
    EXPECT_EQ(caster->hitCount, 1);
    EXPECT_NEAR(caster->GetPoint(0).x, 4.5f, 1e-4);
    // Straight down onto the wall: its top at 5, then the floor's top at 0 (inside the wall, but a
    // collider of its own).
    ASSERT_TRUE(caster->Cast({4.9f, 10, 0}, {0, -1, 0}));
    // The wall spans x from 4.5 to 5.5 and y from -1 to 5, so a ray at x = 4.9 meets its top first
    // and the floor's top within it.
    ASSERT_EQ(caster->hitCount, 2);
    const std::vector<Vec3> points = caster->list();
    // The list holds the hits of this cast, not the capacity of 3.
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[0].y, 5, 1e-4);
    EXPECT_NEAR(points[1].y, 0, 1e-4);
    EXPECT_NEAR(glm::length(caster->GetNormal(1) - Vec3(0, 1, 0)), 0, 1e-5);
}

TEST_F(RayCastTest, CastingAlongARayLeavesTheRememberedDirection) {
    caster->Cast({0, 3, 0}, {1, -1, 0});
    caster->Cast(platform::Ray{{0, 3, 0}, {0, -1, 0}});
    // The direction of the first cast is kept as given, not normalised.
    EXPECT_EQ(caster->lastDirection, Vec3(1, -1, 0));
}

TEST_F(RayCastTest, ReflectionsBounceTheRememberedDirectionOffEachNewHit) {
    ASSERT_TRUE(caster->Cast({0, 2, 0}, {1, -1, 0}));
    EXPECT_NEAR(glm::length(caster->hitPos() - Vec3(2, 0, 0)), 0, 1e-4);

    ASSERT_TRUE(caster->CastReflect()) << "up and right off the floor, into the wall";
    // Mirrored on the floor's normal (0, 1), the direction (1, -1) becomes (1, 1). From (2, 0) it
    // climbs 2.5 while crossing the 2.5 to the wall.
    EXPECT_NEAR(glm::length(caster->hitPos() - Vec3(4.5f, 2.5f, 0)), 0, 1e-4);
    EXPECT_EQ(caster->hitCount, 1);

    // The remembered direction (down-right) bounced off the wall's normal goes down-left.
    ASSERT_TRUE(caster->CastReflect());
    // Mirrored on the wall's normal (-1, 0), the stored (1, -1) becomes (-1, -1), which falls from
    // (4.5, 2.5) to the floor at x = 2. Had the first reflection stored its own (1, 1), this ray
    // would rise to the left and miss the floor.
    EXPECT_NEAR(glm::length(caster->hitPos() - Vec3(2, 0, 0)), 0, 1e-4);
    EXPECT_EQ(caster->lastDirection, Vec3(1, -1, 0));
}

TEST_F(RayCastTest, TheTouchRayGoesThroughThePointerFromTheMainCamera) {
    t.input.PointerMove({540, 960});
    t.Step();
    ASSERT_TRUE(caster->CastTouch());
    // The camera is 10 above this point, so the hit also shows that (540, 960) is the middle of
    // its view.
    EXPECT_NEAR(glm::length(caster->hitPos() - Vec3(0, 0, 0)), 0, 1e-3) << "straight down onto the floor";
    EXPECT_EQ(caster->hitResult[0].GetCollider()->GetSceneObject().GetName(), "Floor");
}

}  // namespace
}  // namespace sw::test
