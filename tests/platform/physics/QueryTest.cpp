/*
 * Overlap and ray queries are run against small scenes built in code, and their counts, hit
 * records and order are compared with values worked out by hand. One group of tests covers result
 * arrays, layer masks and trigger filtering. A parameterised fixture then puts each collider shape
 * through the same sphere and ray probes, using one known surface point and its outward direction.
 * The last tests cover ray ordering, the record left by a miss, and colliders that change between
 * queries.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "tests/platform/physics/PhysicsTestUtil.h"
#include "tests/support/TestWorld.h"

namespace sw::test {
namespace {

using platform::ALL_LAYERS;
using platform::CapsuleDirection;
using platform::Collider;
using platform::LayerBit;
using platform::PhysicsWorld;
using platform::QueryTriggers;
using platform::Ray;
using platform::RaycastHit;
using platform::Ref;
using platform::SceneObject;
using platform::Vec3;

TEST(OverlapSphere, FillsNoMoreThanTheCallersArrayHolds) {
    TestWorld t;
    // The spheres sit on a circle of radius 2 at steps of 0.25 radians. The last is at 6 radians,
    // short of a full turn, so no two share a position and all lie within the query radius of 3.
    for (int i = 0; i < 25; ++i) {
        SceneObject& plant = Place(t.world, "Plant" + std::to_string(i),
                                   {std::cos(i * 0.25f) * 2, 0, std::sin(i * 0.25f) * 2});
        AddSphere(plant, 0.3f);
    }
    Place(t.world, "FarAway", {10, 0, 0}).AddComponent<platform::SphereCollider>();
    PhysicsWorld& physics = PhysicsWorld::Of(t.world);

    Ref<Collider> twenty[20];
    // The return value is the number written, not the number in range: 25 spheres qualify but the
    // array holds 20. Which 20 is left open.
    EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 3, twenty), 20);
    Ref<Collider> thirty[30];
    ASSERT_EQ(physics.OverlapSphere({0, 0, 0}, 3, thirty), 25);
    std::set<std::string> names;
    for (int i = 0; i < 25; ++i)
        names.insert(thirty[i]->GetSceneObject().GetName());
    EXPECT_EQ(names.size(), 25u) << "each collider once";
    EXPECT_FALSE(names.contains("FarAway"));
    EXPECT_FALSE(thirty[25].IsAssigned()) << "nothing written past the count";
}

TEST(OverlapSphere, LayerMasksAndTriggersSelectWhatIsFound) {
    TestWorld t;
    // All four boxes share one position, so only layer and trigger state can tell them apart.
    auto add = [&](const char* name, int layer, bool trigger) {
        SceneObject& o = Place(t.world, name, {0, 0, 0});
        o.SetLayer(layer);
        AddBox(o, {1, 1, 1}, trigger);
    };
    add("Default", 0, false);
    add("Crop", 3, false);
    add("CropZone", 3, true);
    add("Player", 8, false);
    struct Case {
        platform::LayerMask mask;
        QueryTriggers triggers;
        int found;
    };
    const Case cases[] = {
        {ALL_LAYERS, QueryTriggers::Collide, 4},   {LayerBit(3), QueryTriggers::Collide, 2},
        {LayerBit(3), QueryTriggers::Ignore, 1},   {LayerBit(0) | LayerBit(8), QueryTriggers::Collide, 2},
        {LayerBit(31), QueryTriggers::Collide, 0}, {platform::NO_LAYERS, QueryTriggers::Collide, 0}};
    PhysicsWorld& physics = PhysicsWorld::Of(t.world);
    // Eight slots for four colliders, so the array's size never limits a count.
    Ref<Collider> found[8];
    for (const Case& c : cases) {
        EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 1, found, c.mask, c.triggers), c.found)
            << "mask " << c.mask;
    }
}

struct ShapeCase {
    const char* name;
    std::function<void(SceneObject&)> add;
    Vec3 position;
    Vec3 rotationDegrees;
    Vec3 justTouching;  // a point at the shape's surface, along the probe direction
    Vec3 outward;       // the probe direction (unit)
};
void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

// Each surface point follows from the shape's numbers. The sphere at y = 1 with radius 1.5 ends at
// 2.5, and the capsule along Z has its side point at z = 1, where the straight part meets the cap
// (half of 3, less the radius 0.5).
const ShapeCase SHAPES[] = {
    {"Box",
     [](SceneObject& o) {
         AddBox(o, {2, 1, 4});
     },
     {0, 0, 0},
     {0, 0, 0},
     {1, 0, 0},
     {1, 0, 0}},
    {"TurnedBox",
     [](SceneObject& o) {
         AddBox(o, {2, 2, 2});
     },
     {0, 0, 0},
     {0, 30, 0},
     platform::QuatFromEuler({0, 30, 0}) * Vec3(1, 0, 0),
     platform::QuatFromEuler({0, 30, 0}) * Vec3(1, 0, 0)},
    {"Sphere", [](SceneObject& o) { AddSphere(o, 1.5f); }, {1, 1, 1}, {0, 0, 0}, {1, 2.5f, 1}, {0, 1, 0}},
    {"CapsuleEnd",
     [](SceneObject& o) { AddCapsule(o, 0.5f, 3, CapsuleDirection::Y); },
     {0, 0, 0},
     {0, 0, 0},
     {0, 1.5f, 0},
     {0, 1, 0}},
    {"CapsuleSide",
     [](SceneObject& o) { AddCapsule(o, 0.5f, 3, CapsuleDirection::Z); },
     {0, 0, 0},
     {0, 0, 0},
     {0.5f, 0, 1},
     {1, 0, 0}},
    {"ScaledSphere",
     [](SceneObject& o) {
         // The largest scale component applies in all directions: radius 0.5 times 3 gives 1.5
         // even along X, where the scale is 1. The probe runs along X to show this.
         o.GetTransform().SetLocalScale({1, 3, 1});
         AddSphere(o, 0.5f);
     },
     {0, 0, 0},
     {0, 0, 0},
     {1.5f, 0, 0},
     {1, 0, 0}},
    {"OffsetBox",
     [](SceneObject& o) {
         // The offset is in the collider's centre, not the object's position, so the top face is
         // at 2 + 0.5 = 2.5.
         AddBox(o, {1, 1, 1}).SetCenter({0, 2, 0});
     },
     {0, 0, 0},
     {0, 0, 0},
     {0, 2.5f, 0},
     {0, 1, 0}},
    {"GroundPlane",
     [](SceneObject& o) { o.AddComponent<platform::GroundPlane>(); },
     {0, -1, 0},
     {0, 0, 0},
     {5, -1, 3},
     {0, 1, 0}},
};

class ShapeQueries : public ::testing::TestWithParam<ShapeCase> {
  protected:
    TestWorld t;
    // Must stay declared after `t`, since members are initialised in order and this one reads
    // `t.world`.
    PhysicsWorld& physics = PhysicsWorld::Of(t.world);
    void SetUp() override {
        SceneObject& o = Place(t.world, "Shape", GetParam().position);
        o.GetTransform().SetEulerAngles(GetParam().rotationDegrees);
        GetParam().add(o);
        // Brings the physics side up to date with the pose set above, so the tests can query
        // without stepping the world.
        physics.SyncTransforms();
    }
};

TEST_P(ShapeQueries, SpheresTouchingTheSurfaceOverlapAndOnesJustOffItDoNot) {
    const ShapeCase& c = GetParam();
    // Two slots for one shape, so a collider reported twice would show as a count of 2.
    Ref<Collider> found[2];
    const float radius = 0.25f;
    // With radius 0.25 the centre is 0.24 from the surface here and 0.26 on the next line, so the
    // sphere first dips in by 0.01 and then clears by 0.01.
    EXPECT_EQ(physics.OverlapSphere(c.justTouching + c.outward * (radius - 0.01f), radius, found), 1);
    EXPECT_EQ(physics.OverlapSphere(c.justTouching + c.outward * (radius + 0.01f), radius, found), 0);
    // Radius 0 makes this a point test. It also shows that shapes count as filled, the ground
    // plane included, just below its surface.
    EXPECT_EQ(physics.OverlapSphere(c.justTouching - c.outward * 0.05f, 0, found), 1)
        << "a point just inside";
}

TEST_P(ShapeQueries, ARayFromOutsideHitsTheSurfaceWithItsNormalAndDistance) {
    const ShapeCase& c = GetParam();
    RaycastHit hit;
    // Asserted because the collider is dereferenced below, which needs a real hit.
    ASSERT_TRUE(physics.Raycast(Ray{c.justTouching + c.outward * 5.0f, -c.outward}, hit, 100));
    EXPECT_NEAR(hit.distance, 5, 1e-4);
    EXPECT_NEAR(glm::length(hit.point - c.justTouching), 0, 1e-4);
    EXPECT_NEAR(glm::dot(hit.normal, c.outward), 1, 1e-4);
    EXPECT_EQ(hit.GetCollider()->GetSceneObject().GetName(), "Shape");

    EXPECT_FALSE(physics.Raycast(Ray{c.justTouching + c.outward * 5.0f, -c.outward}, hit, 4.9f))
        << "out of reach";
    EXPECT_FALSE(physics.Raycast(Ray{c.justTouching + c.outward * 5.0f, c.outward}, hit, 100))
        << "facing away";
    EXPECT_FALSE(physics.Raycast(Ray{c.justTouching - c.outward * 0.05f, -c.outward}, hit, 100))
        << "a ray from inside does not hit the shape it starts in";
    EXPECT_FALSE(physics.Raycast(Ray{c.justTouching, c.outward}, hit, 100)) << "nor one leaving its surface";
}

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique,
// so each `name` in SHAPES has to keep to that.
INSTANTIATE_TEST_SUITE_P(Shapes, ShapeQueries, ::testing::ValuesIn(SHAPES),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Raycast, AllHitsComeNearestFirstAndTheNearestStayWhenTheArrayIsFull) {
    TestWorld t;
    // Boxes along +Z at 10, 2, 6, 4 and 8, on layer 4 except the one at 6.
    for (const int z : {10, 2, 6, 4, 8}) {
        // The boxes are created out of distance order, so results in creation order would fail the
        // checks below.
        SceneObject& box = Place(t.world, "Box" + std::to_string(z), {0, 0, static_cast<float>(z)});
        box.SetLayer(z == 6 ? 5 : 4);
        AddBox(box, {1, 1, 1});
    }
    PhysicsWorld& physics = PhysicsWorld::Of(t.world);
    auto names = [](std::span<const RaycastHit> hits) {
        std::string all;
        for (const RaycastHit& hit : hits)
            all += hit.GetCollider()->GetSceneObject().GetName() + " ";
        return all;
    };
    const Ray ray{{0, 0, 0}, {0, 0, 2}};  // not unit length: the query normalises
    RaycastHit hits[8];
    ASSERT_EQ(physics.RaycastAll(ray, hits, 100), 5);
    EXPECT_EQ(names({hits, 5}), "Box2 Box4 Box6 Box8 Box10 ");
    // The near face of Box2 is at 2 - 0.5 = 1.5. The direction has length 2, so a distance counted
    // in multiples of it would come out as 0.75.
    EXPECT_NEAR(hits[0].distance, 1.5f, 1e-5);
    // Box10 was created first yet must not take one of the three slots; the nearest hits win
    // whatever order they are found in.
    ASSERT_EQ(physics.RaycastAll(ray, std::span(hits, 3), 100), 3);
    EXPECT_EQ(names({hits, 3}), "Box2 Box4 Box6 ");
    ASSERT_EQ(physics.RaycastAll(ray, hits, 100, LayerBit(4)), 4);
    EXPECT_EQ(names({hits, 4}), "Box2 Box4 Box8 Box10 ");
    EXPECT_EQ(physics.RaycastAll(ray, hits, 5.4f), 2) << "Box6 starts at 5.5";
}

TEST(Raycast, AMissResetsTheHitRecord) {
    TestWorld t;
    AddBox(Place(t.world, "Box", {0, 0, 5}), {1, 1, 1});
    PhysicsWorld& physics = PhysicsWorld::Of(t.world);
    RaycastHit hit;
    // Fills the record first, so the zero values checked after the miss can only come from the
    // query clearing it.
    ASSERT_TRUE(physics.Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, hit, 100));
    EXPECT_FALSE(physics.Raycast(Ray{{0, 0, 0}, {0, 1, 0}}, hit, 100));
    EXPECT_EQ(hit.GetCollider(), nullptr);
    EXPECT_EQ(hit.point, Vec3(0, 0, 0));
    EXPECT_EQ(hit.distance, 0);
    EXPECT_FALSE(physics.Raycast(Ray{{0, 0, 0}, {0, 0, 0}}, hit, 100)) << "no direction, no hit";
}

TEST(Queries, FollowCollidersThatMoveOrTurnOff) {
    TestWorld t;
    SceneObject& crop = Place(t.world, "Crop", {0, 0, 0});
    auto& collider = AddSphere(crop, 0.5f);
    PhysicsWorld& physics = PhysicsWorld::Of(t.world);
    Ref<Collider> found[4];
    // No step has run yet, so a newly added collider is already visible to queries.
    ASSERT_EQ(physics.OverlapSphere({0, 0, 0}, 1, found), 1);

    crop.GetTransform().SetPosition({5, 0, 0});
    // The move is checked only after stepping, whereas the radius and enabled changes below are
    // queried with no step in between.
    t.Step(2);
    EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 1, found), 0);
    EXPECT_EQ(physics.OverlapSphere({5, 0, 0}, 1, found), 1);

    collider.SetRadius(2);
    // The query centre is 2.5 from the collider's. The old radius reaches 0.5 + 1 = 1.5 and would
    // miss; the new one reaches 2 + 1 = 3.
    EXPECT_EQ(physics.OverlapSphere({5, 0, 2.5f}, 1, found), 1) << "a reshaped collider counts at once";
    collider.SetEnabled(false);
    EXPECT_EQ(physics.OverlapSphere({5, 0, 0}, 1, found), 0);
    RaycastHit hit;
    // The ray points straight down at the collider and would meet its top at y = 2 if it were
    // still enabled.
    EXPECT_FALSE(physics.Raycast(Ray{{5, 10, 0}, {0, -1, 0}}, hit, 100));
}

}  // namespace
}  // namespace sw::test
