/*
 * Runs sphere overlap queries against a generated field of colliders. FieldScene writes the scene
 * as JSON, the world loads it and steps once, and the tests then call Overlap and read the outcome
 * from the component itself. After a query, overlapCount says how many leading slots of hitResult
 * belong to it, so loops stop there and not at the array's size.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "lib/util/OverlapSphere.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/TestWorld.h"

namespace sw::test {
namespace {

using lib::OverlapSphere;

// A tool at the origin on layer 0 and a ring of 25 crops on layer 3, 1.5 from it, plus a crop on
// layer 0 at 4.
std::string FieldScene(int resultMax, float radius) {
    // layerMask 8 is 1 << 3, so it takes in layer 3 alone.
    std::string objects = R"({"name": "Tool", "components": [{"type": "OverlapSphere", "resultMax": )" +
                          std::to_string(resultMax) + R"(, "radius": )" + std::to_string(radius) +
                          R"(, "layerMask": 8}]})";
    // Steps of 0.25 radians end at 24 * 0.25 = 6.0, short of a full turn of about 6.28, so the
    // ring does not close over crop 0.
    for (int i = 0; i < 25; ++i) {
        const float angle = static_cast<float>(i) * 0.25f;
        objects += R"(, {"name": "Crop)" + std::to_string(i) +
                   R"(", "tag": "Crop", "layer": 3, "transform": {"position": [)" +
                   std::to_string(std::cos(angle) * 1.5f) + ", 0, " + std::to_string(std::sin(angle) * 1.5f) +
                   R"(]}, "components": [{"type": "SphereCollider", "radius": 0.2}]})";
    }
    // The weed lies 1 from the tool, within reach of both radii used in the first test, so the
    // mask alone keeps it out.
    objects += R"(, {"name": "Weed", "layer": 0, "transform": {"position": [0, 0, 1]},
                  "components": [{"type": "SphereCollider", "radius": 0.2}]})";
    return R"({"objects": [)" + objects + "]}";
}

TEST(OverlapSphereQuery, ReportsAtMostResultMaxIntoAnArrayMadeBeforeTheFirstFrame) {
    TestWorld t;
    ASSERT_TRUE(t.LoadScene(FieldScene(20, 2)));
    auto* query = t.world.FindRoot("Tool")->GetComponent<OverlapSphere>();
    t.Step();
    ASSERT_EQ(query->hitResult.size(), 20u);
    const auto* storage = query->hitResult.data();

    EXPECT_TRUE(query->Overlap());
    EXPECT_EQ(query->overlapCount, 20) << "25 crops in reach, room for 20";
    EXPECT_TRUE(query->hasOverlaped());
    for (int i = 0; i < query->overlapCount; ++i) {
        EXPECT_TRUE(query->hitResult[static_cast<std::size_t>(i)]->GetSceneObject().CompareTag("Crop"))
            << "the layer mask keeps the weed out";
    }
    EXPECT_FALSE(query->Overlap(1.0f)) << "nothing within 1: the ring is at 1.5";
    // The radius passed to Overlap replaces the component's own and stays.
    EXPECT_FLOAT_EQ(query->radius, 1.0f);
    EXPECT_FALSE(query->hasOverlaped());
    EXPECT_EQ(query->hitResult.data(), storage) << "queries reuse the array";
}

TEST(OverlapSphereQuery, FollowsItsObjectAndTheCollidersThatTurnOff) {
    TestWorld t;
    ASSERT_TRUE(t.LoadScene(FieldScene(30, 0.1f)));
    platform::SceneObject& tool = *t.world.FindRoot("Tool");
    auto* query = tool.GetComponent<OverlapSphere>();
    t.Step();
    EXPECT_FALSE(query->Overlap());
    tool.GetTransform().SetPosition({1.5f, 0, 0});  // onto crop 0
    EXPECT_TRUE(query->Overlap());
    // The query sees the move without a step in between. Crop 1 is about 0.37 away and its surface
    // about 0.17, beyond the radius of 0.1, so crop 0 is found alone.
    ASSERT_EQ(query->overlapCount, 1);
    EXPECT_EQ(query->hitResult[0]->GetSceneObject().GetName(), "Crop0");
    query->hitResult[0]->SetEnabled(false);  // a chopped plant turns its collider off
    EXPECT_FALSE(query->Overlap());
}

}  // namespace
}  // namespace sw::test
