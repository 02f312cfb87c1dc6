// Putting a rectangle's pivot on a screen point, checked against the layout's own screen
// rectangle, whatever the anchors, pivot and the container's offset and scale.

#include <gtest/gtest.h>

#include <string>

#include "lib/feedback/ScreenPlacement.h"
#include "platform/core/World.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIScreenRect.h"
#include "tests/support/TestWorld.h"

namespace sw::lib {
namespace {

using platform::Vec2;

// Moves a rectangle's pivot to a screen point and checks the result by two routes: the screen
// rectangle from the layout and the pivot read back by PivotOnScreen. The panel is anchored to a
// corner, offset and scaled unevenly, so a mistake in any one of these conversions shifts the
// result. Each layout row runs as its own test in a fresh world.
constexpr const char* SCENE = R"({"objects": [
  {"name": "Panel", "transform": {"scale": [1.5, 0.5, 1]},
   "components": [{"type": "UIRect", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                   "anchoredPosition": [-40, 60], "sizeDelta": [300, 400]}],
   "children": [{"name": "Item", "components": [{"type": "UIRect", "sizeDelta": [80, 20]}]}]}]})";

struct Case {
    const char* name;
    Vec2 anchorMin;
    Vec2 anchorMax;
    Vec2 pivot;
};

class ScreenPlacementTest : public ::testing::TestWithParam<Case> {};

TEST_P(ScreenPlacementTest, ThePivotLandsOnThePoint) {
    sw::test::TestWorld t;
    t.input.SetScreenSize(800, 600);
    ASSERT_TRUE(t.LoadScene(SCENE));
    t.Step();
    platform::UIRect& item = *t.world.FindRoot("Panel")
                                  ->GetTransform()
                                  .Children()[0]
                                  ->GetSceneObject()
                                  .GetComponent<platform::UIRect>();
    // The layout fields change after the frame has run and no further step follows, so the move
    // must work from the current values.
    item.anchorMin = GetParam().anchorMin;
    item.anchorMax = GetParam().anchorMax;
    item.pivot = GetParam().pivot;
    // The last point lies outside the 800 by 600 screen: the position must not be clamped to it.
    for (const Vec2 point : {Vec2{300, 200}, Vec2{10, 590}, Vec2{-50, 700}}) {
        MovePivotTo(item, point);
        const platform::ScreenRect onScreen = platform::ScreenRectOf(item);
        // Rebuilds the pivot from the rectangle. The centred item is 80 * 1.5 = 120 by 20 * 0.5 =
        // 10 on screen, so for (300, 200) its corner is at (240, 195), and adding half the size
        // gives the point back.
        const Vec2 pivot = onScreen.min + GetParam().pivot * onScreen.Size();
        EXPECT_NEAR(pivot.x, point.x, 1e-3);
        EXPECT_NEAR(pivot.y, point.y, 1e-3);
        EXPECT_NEAR(PivotOnScreen(item).x, point.x, 1e-3);
    }
}

// The stretched row has separate anchors, so its size depends on the panel too: 0.8 * 300 + 80 =
// 320 wide before scaling. The names become part of the test names, so they must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(Layouts, ScreenPlacementTest,
                         ::testing::Values(Case{"Centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}},
                                           Case{"TopLeftCorner", {0, 1}, {0, 1}, {0, 1}},
                                           Case{"Stretched", {0.1f, 0.2f}, {0.9f, 0.6f}, {0.25f, 0.75f}}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace sw::lib
