/*
 * Rectangles described by anchors, pivot, offset and size are resolved to screen pixels and
 * compared with corners worked out by hand, and a raycast is checked against the graphics placed
 * on them. The fixture supplies a world with a scripted screen size and a helper that builds one
 * rectangle, at the root or under a parent. Root rectangles are laid out against the screen,
 * nested ones against the nearest rectangle above them, and scale is applied on top. A changed
 * screen size is followed by a step of the world before anything is measured.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRaycast.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIScreenRect.h"

namespace sw::platform {
namespace {

// A 200 x 100 screen.
class UIScreenRectTest : public testing::Test {
  protected:
    World world;
    // Shared with the world and kept here as well, so that a test can change the screen size
    // later.
    std::shared_ptr<ScriptedInput> input = std::make_shared<ScriptedInput>();

    void SetUp() override {
        input->SetScreenSize(200, 100);
        world.GetInput().SetSource(input);
        world.Step(1.0f / 60);
    }

    // The anchors are fractions of the container and sizeDelta is added to the span between them,
    // so with equal anchors it is the size itself. A null parent makes a root rectangle. The
    // component belongs to its scene object; the reference is for use while the world lives.
    UIRect& Rect(const char* name, Transform* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                 Vec2 anchored, Vec2 sizeDelta) {
        UIRect& rect = world.CreateObject(name, parent).AddComponent<UIRect>();
        rect.anchorMin = anchorMin;
        rect.anchorMax = anchorMax;
        rect.pivot = pivot;
        rect.anchoredPosition = anchored;
        rect.sizeDelta = sizeDelta;
        return rect;
    }
};

void ExpectRect(const ScreenRect& r, Vec2 min, Vec2 max) {
    EXPECT_NEAR(r.min.x, min.x, 1e-4f);
    EXPECT_NEAR(r.min.y, min.y, 1e-4f);
    EXPECT_NEAR(r.max.x, max.x, 1e-4f);
    EXPECT_NEAR(r.max.y, max.y, 1e-4f);
}

TEST_F(UIScreenRectTest, ARootRectangleIsPlacedAgainstTheScreen) {
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Vec2 min, max, size;
    };
    // In the second case the anchor point (100, 50) moves by (10, -20) to (110, 30), which is the
    // lower corner because the pivot is (0, 0); the far corner (210, 130) lies past the screen and
    // is not clipped. In the inset case the anchors span 200 x 100, the negative delta leaves 180
    // x 90, and the centred pivot splits the loss evenly.
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 100},
         {50, 0},
         {150, 100},
         {100, 100}},
        {"moved, pivot at its corner",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {10, -20},
         {100, 100},
         {110, 30},
         {210, 130},
         {100, 100}},
        {"stretched, inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {10, 5}, {190, 95}, {180, 90}},
        {"stretched across, pivot low",
         {0, 0.5f},
         {1, 0.5f},
         {0.5f, 0},
         {0, 5},
         {0, 10},
         {0, 55},
         {200, 65},
         {200, 10}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {30, 20}, {170, 80}, {200, 100}, {30, 20}},
    };
    for (const Case& c : cases) {
        UIRect& rect = Rect(c.what, nullptr, c.anchorMin, c.anchorMax, c.pivot, c.anchored, c.sizeDelta);
        SCOPED_TRACE(c.what);
        ExpectRect(ScreenRectOf(rect), c.min, c.max);
        EXPECT_NEAR(RectSize(rect).x, c.size.x, 1e-4f);
        EXPECT_NEAR(RectSize(rect).y, c.size.y, 1e-4f);
    }
}

TEST_F(UIScreenRectTest, ANestedRectangleIsPlacedAgainstTheNearestRectangleAbove) {
    UIRect& panel = Rect("panel", nullptr, {0, 0}, {0, 0}, {0, 0}, {20, 10}, {100, 60});  // (20,10)-(120,70)
    // A plain object in between does not count as a container.
    Transform& group = world.CreateObject("group", &panel.GetTransform()).GetTransform();
    // Hung from the panel's far corner (120, 70): the offset of -5 puts its own far corner at
    // (115, 65), and the size of 10 puts the near one at (105, 55).
    UIRect& badge = Rect("badge", &group, {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {10, 10});
    // The anchors span the panel's width of 100 and the delta takes 20 off. With the pivot at the
    // left the whole loss shows on the right: 20 to 100.
    UIRect& bar = Rect("bar", &panel.GetTransform(), {0, 0}, {1, 0}, {0, 0}, {0, 0}, {-20, 8});

    ExpectRect(ScreenRectOf(badge), {105, 55}, {115, 65});
    ExpectRect(ScreenRectOf(bar), {20, 10}, {100, 18});
    EXPECT_NEAR(RectSize(bar).x, 80.0f, 1e-4f);
}

TEST_F(UIScreenRectTest, ScaleActsAboutThePivotAndCarriesToWhatIsInside) {
    UIRect& panel = Rect("panel", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    panel.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    UIRect& icon =
        Rect("icon", &panel.GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 0}, {20, 20});

    ExpectRect(ScreenRectOf(panel), {75, 25}, {125, 75});
    // The icon's offset shrinks with the panel, from 40 to 20, so its centre is at (120, 50), and
    // its half-size shrinks from 10 to 5.
    ExpectRect(ScreenRectOf(icon), {115, 45}, {125, 55});
    EXPECT_NEAR(RectSize(icon).x, 20.0f, 1e-4f);  // the rectangle's own size is unscaled
}

TEST_F(UIScreenRectTest, FollowsTheScreenSize) {
    UIRect& full = Rect("full", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    input->SetScreenSize(400, 300);
    world.Step(1.0f / 60);
    ExpectRect(ScreenRectOf(full), {0, 0}, {400, 300});
}

// The button covers (10, 10) to (50, 30) and comes before its parent in the list, since a child is
// drawn over it. The label covers the whole button but is left out because its raycastTarget is
// off.
TEST_F(UIScreenRectTest, TheRaycastListsGraphicsThatTakePressesTopmostFirst) {
    UIRect& back = Rect("back", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    UIImage& backImage = back.GetSceneObject().AddComponent<UIImage>();
    UIRect& button = Rect("button", &back.GetTransform(), {0, 0}, {0, 0}, {0, 0}, {10, 10}, {40, 20});
    UIImage& buttonImage = button.GetSceneObject().AddComponent<UIImage>();
    UIRect& label = Rect("label", &button.GetTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    label.GetSceneObject().AddComponent<UIImage>().raycastTarget = false;
    // A graphic with no rectangle has no place on the screen.
    world.CreateObject("loose").AddComponent<UIImage>();

    EXPECT_EQ(RaycastUI(world, {20, 20}), (std::vector<UIGraphic*>{&buttonImage, &backImage}));
    // The point is exactly the button's far corner, so the bounds are inclusive; one pixel further
    // right only the background is hit.
    EXPECT_EQ(RaycastUI(world, {50, 30}), (std::vector<UIGraphic*>{&buttonImage, &backImage}));  // edge
    EXPECT_EQ(RaycastUI(world, {51, 20}), (std::vector<UIGraphic*>{&backImage}));

    // Switching off the background takes the button under it out of the raycast too.
    back.GetSceneObject().SetActive(false);
    EXPECT_TRUE(RaycastUI(world, {20, 20}).empty());
}

}  // namespace
}  // namespace sw::platform
