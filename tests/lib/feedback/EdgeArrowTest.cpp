// The marker at the screen's edge: where it stands and which way it points for targets off each
// side, above, below and behind the camera, and that it hides for a target in view (inside the
// margins) or none.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "lib/feedback/EdgeArrow.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/ShapeImage.h"
#include "tests/support/TestWorld.h"

namespace sw::lib {
namespace {

using platform::Vec2;
using platform::Vec3;

const Vec2 SCREEN{800, 1000};
constexpr float MARGIN = 50;
constexpr float TOP_MARGIN = 150;

TEST(EdgeArrowPlace, StandsOnTheLineTowardTheTargetInsideTheMargins) {
    struct Case {
        const char* name;
        Vec3 viewport;
        Vec2 position;
        float angle;
    };
    const Case cases[] = {
        {"off the right", {1.5f, 0.5f, 10}, {750, 500}, 0},
        {"off the left", {-0.25f, 0.5f, 10}, {50, 500}, 180},
        {"above, held under the top's wider margin", {0.5f, 1.4f, 10}, {400, 850}, 90},
        {"below", {0.5f, -2, 10}, {400, 50}, -90},
        // The line from the centre (-800, -1000) meets the left margin first, at 7/16 of the way.
        {"below and to the left", {-0.5f, -0.5f, 10}, {50, 62.5f}, -128.6598f},
        {"off the right and a little up", {2.5f, 0.6f, 10}, {750, 521.875f}, 3.5763f},
        // Behind the camera the projection is mirrored: (0.3, 0.5) behind is to the right.
        {"behind, to the right", {0.3f, 0.5f, -5}, {750, 500}, 0},
        {"behind, to the left and up", {0.7f, 0.4f, -5}, {50, 718.75f}, 147.9946f},
        {"straight behind points down", {0.5f, 0.5f, -5}, {400, 50}, -90},
        {"in the camera's plane, to the left", {-1e6f, 0.5f, 0}, {50, 500}, 180},
        {"on the screen but under the top's margin", {0.5f, 0.95f, 10}, {400, 850}, 90},
        {"on the screen but within the side's margin", {0.97f, 0.5f, 10}, {750, 500}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EdgePlacement placed = EdgeArrow::Place(c.viewport, SCREEN, MARGIN, TOP_MARGIN);
        EXPECT_TRUE(placed.shown);
        EXPECT_NEAR(placed.position.x, c.position.x, 0.01f);
        EXPECT_NEAR(placed.position.y, c.position.y, 0.01f);
        EXPECT_NEAR(placed.angle, c.angle, 0.01f);
    }
}

TEST(EdgeArrowPlace, HidesForATargetInsideTheMargins) {
    // The margins' corners in pixels: (50, 50) and (750, 850).
    const Vec3 inView[] = {{0.5f, 0.5f, 10}, {0.0625f, 0.05f, 3}, {0.9375f, 0.85f, 50}, {0.9f, 0.1f, 0.5f}};
    for (const Vec3& viewport : inView) {
        SCOPED_TRACE(testing::Message() << viewport.x << ", " << viewport.y << ", " << viewport.z);
        EXPECT_FALSE(EdgeArrow::Place(viewport, SCREEN, MARGIN, TOP_MARGIN).shown);
    }
}

TEST(EdgeArrowPlace, MarginsWiderThanHalfTheScreenMeetAtItsCentre) {
    const EdgePlacement placed = EdgeArrow::Place({3, 0.5f, 10}, SCREEN, 500, 700);
    EXPECT_TRUE(placed.shown);
    EXPECT_NEAR(placed.position.x, 400, 0.01f);
    EXPECT_NEAR(placed.position.y, 500, 0.01f);
}

// A camera at the origin looking along +Z (60 degrees high) on an 800 x 1000 screen, the edge arrow
// on a full-screen rectangle, and the triangle it moves.
constexpr const char* SCENE = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "fieldOfView": 60}]},
  {"name": "Target"},
  {"name": "UI", "components": [{"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
   "children": [{"name": "Edge", "components": [
       {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       {"type": "EdgeArrow", "target": "Target", "arrow": "UI/Edge/Arrow", "margin": 50, "topMargin": 150}],
     "children": [{"name": "Arrow", "active": false, "components": [
       {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [60, 60]},
       {"type": "ShapeImage", "shape": "Polygon", "sideCount": 3}]}]}]}
]})";

struct EdgeArrowTest : ::testing::Test {
    void SetUp() override {
        t.input.SetScreenSize(800, 1000);
        ASSERT_TRUE(t.LoadScene(SCENE));
        edge =
            t.world.FindRoot("UI")->GetTransform().Find("Edge")->GetSceneObject().GetComponent<EdgeArrow>();
        ASSERT_NE(edge, nullptr);
        arrow = &edge->arrow->GetSceneObject();
    }
    void PutTarget(const Vec3& at) {
        t.world.FindRoot("Target")->GetTransform().SetPosition(at);
        t.Step();
    }
    [[nodiscard]] Vec2 ArrowAt() const { return edge->arrow->anchoredPosition; }
    [[nodiscard]] float Turn() const { return arrow->GetComponent<platform::ShapeImage>()->rotation; }

    sw::test::TestWorld t;
    EdgeArrow* edge = nullptr;
    platform::SceneObject* arrow = nullptr;
};

TEST_F(EdgeArrowTest, ATargetOutOfViewIsShownAtTheEdgeWithTheTrianglePointingAtIt) {
    struct Case {
        const char* name;
        Vec3 at;
        Vec2 position;
        float turn;  // the triangle's rotation: 0 points up, counter-clockwise
    };
    const Case cases[] = {
        {"to the right", {50, 0, 10}, {750, 500}, -90},
        {"to the left", {-50, 0, 10}, {50, 500}, 90},
        {"above", {0, 50, 10}, {400, 850}, 0},
        {"behind and to the left", {-5, 0, -10}, {50, 500}, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PutTarget(c.at);
        ASSERT_TRUE(arrow->IsActiveSelf());
        EXPECT_NEAR(ArrowAt().x, c.position.x, 0.05f);
        EXPECT_NEAR(ArrowAt().y, c.position.y, 0.05f);
        EXPECT_NEAR(std::remainder(Turn() - c.turn, 360.0f), 0, 0.05f) << "turned " << Turn();
    }
}

TEST_F(EdgeArrowTest, TheArrowHidesForATargetInViewAndForNone) {
    PutTarget({50, 0, 10});
    ASSERT_TRUE(arrow->IsActiveSelf());
    PutTarget({1, 1, 10});
    EXPECT_FALSE(arrow->IsActiveSelf()) << "in view";
    EXPECT_FALSE(edge->Placement().shown);

    PutTarget({50, 0, 10});
    ASSERT_TRUE(arrow->IsActiveSelf());
    edge->target.Reset();
    t.Step();
    EXPECT_FALSE(arrow->IsActiveSelf()) << "no target";

    // A target that goes with its object is no target either.
    edge->target = t.world.FindRoot("Target")->GetTransform();
    t.Step();
    ASSERT_TRUE(arrow->IsActiveSelf());
    t.world.Destroy(t.world.FindRoot("Target"));
    t.Step(2);
    EXPECT_FALSE(arrow->IsActiveSelf());
}

}  // namespace
}  // namespace sw::lib
