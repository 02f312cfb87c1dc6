/*
 * Checks the GameUtil helpers for interface rectangles, pointer tests and gradients. The fixture
 * loads a small fixed layout and hands out the panel, its button and the button's image. Pointer
 * tests move the simulated pointer, run a frame and then ask GameUtil. The gradient tests need no
 * world and work on plain key lists.
 */
#include <gtest/gtest.h>

#include "lib/util/GameUtil.h"
#include "platform/core/Log.h"
#include "platform/render/Gradient.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "tests/support/TestWorld.h"

namespace sw::lib {
namespace {

// A 200 x 100 screen with a 40 x 20 button whose lower-left corner is at (10, 10), inside a panel
// that stretches over the screen's left half.
class GameUtilUITest : public testing::Test {
  protected:
    test::TestWorld t;
    platform::UIRect* panel = nullptr;
    platform::UIRect* button = nullptr;
    platform::UIImage* buttonImage = nullptr;

    void SetUp() override {
        // The screen size comes before the layout because the panel's anchors are fractions of it:
        // half of 200 makes it 100 wide.
        t.input.SetScreenSize(200, 100);
        ASSERT_TRUE(t.LoadScene(R"({"objects": [
            {"name": "Panel", "components": [
                {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [0.5, 1], "sizeDelta": [0, 0]}],
             "children": [{"name": "Button", "components": [
                {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                 "anchoredPosition": [10, 10], "sizeDelta": [40, 20]},
                {"type": "UIImage"}]}]}
        ]})"));
        // One frame runs before any test looks at the rectangles.
        t.Step();
        SceneObject* panelObject = t.world.FindRoot("Panel");
        panel = panelObject->GetComponent<platform::UIRect>();
        // The button is the panel's only child, so the first one is the right one.
        SceneObject& buttonObject = panelObject->GetTransform().Children()[0]->GetSceneObject();
        button = buttonObject.GetComponent<platform::UIRect>();
        buttonImage = buttonObject.GetComponent<platform::UIImage>();
    }

    void PointerAt(Vec2 position) {
        // The frame run after the move lets the new pointer position take effect before a test
        // asks about it.
        t.input.PointerMove(position);
        t.Step();
    }
};

TEST_F(GameUtilUITest, WidthAndHeightAreTheRectanglesOwnAndSettersChangeTheSizeDelta) {
    EXPECT_FLOAT_EQ(GameUtil::GetWidth(*panel), 100);  // half the screen
    EXPECT_FLOAT_EQ(GameUtil::GetHeight(*panel), 100);
    EXPECT_FLOAT_EQ(GameUtil::GetWidth(*button), 40);
    EXPECT_FLOAT_EQ(GameUtil::GetHeight(*button), 20);

    // The width is the span between the anchors plus the size delta: 100 - 30 = 70. The button's
    // anchors coincide, so for it the size delta alone is the size.
    GameUtil::SetWidth(*panel, -30);  // the size delta of a stretched rectangle
    EXPECT_EQ(panel->sizeDelta, (Vec2{-30, 0}));
    EXPECT_FLOAT_EQ(GameUtil::GetWidth(*panel), 70);
    GameUtil::SetHeight(*button, 50);
    EXPECT_EQ(button->sizeDelta, (Vec2{40, 50}));
    EXPECT_FLOAT_EQ(GameUtil::GetHeight(*button), 50);
}

TEST_F(GameUtilUITest, ContainPointAndTheMousePosition) {
    // The button covers (10, 10) to (50, 30), so a y of 31 is just above it.
    EXPECT_TRUE(GameUtil::ContainPoint(*button, {30, 20}));
    EXPECT_FALSE(GameUtil::ContainPoint(*button, {30, 31}));
    // The panel narrowed by its size delta keeps its centre: (15, 0)-(85, 100).
    GameUtil::SetWidth(*panel, -30);
    EXPECT_FALSE(GameUtil::ContainPoint(*panel, {10, 50}));
    EXPECT_TRUE(GameUtil::ContainPoint(*button, {30, 20}));  // the button moved with it: (25,10)-(65,30)
    // x = 20 was inside the button before the panel was narrowed; now the button starts at 25.
    EXPECT_FALSE(GameUtil::ContainPoint(*button, {20, 20}));

    // x = 60 only hits the button where it lies now, as it used to end at 50. The two heights lie
    // on either side of its top edge at 30.
    PointerAt({60, 29});
    EXPECT_TRUE(GameUtil::ContainMousePos(*button));
    PointerAt({60, 31});
    EXPECT_FALSE(GameUtil::ContainMousePos(*button));
}

TEST_F(GameUtilUITest, PointerOverUIOnlyCountsGraphicsThatTakePresses) {
    PointerAt({20, 20});
    EXPECT_TRUE(GameUtil::IsPointerOverUI());
    // The answer changes without a frame in between, so the flag is read at the time of the call.
    buttonImage->raycastTarget = false;
    EXPECT_FALSE(GameUtil::IsPointerOverUI());  // the panel has no graphic
    buttonImage->raycastTarget = true;
    PointerAt({150, 50});
    EXPECT_FALSE(GameUtil::IsPointerOverUI());
}

TEST(GameUtilGradients, KeysAreReadAndRecolouredByIndex) {
    platform::Gradient g;
    // The middle key sits at 0.4, away from an even spacing, so that a recolouring which reset the
    // times would show.
    g.colorKeys = {{{1, 0, 0, 1}, 0}, {{0, 1, 0, 1}, 0.4f}, {{0, 0, 1, 1}, 1}};
    EXPECT_EQ(GameUtil::GetStart(g), (Color{1, 0, 0, 1}));
    EXPECT_EQ(GameUtil::GetColor(g, 1), (Color{0, 1, 0, 1}));
    EXPECT_EQ(GameUtil::GetEnd(g), (Color{0, 0, 1, 1}));

    GameUtil::SetColor(g, 1, {1, 1, 0, 1});
    GameUtil::SetStart(g, {0, 0, 0, 1});
    GameUtil::SetEnd(g, {1, 1, 1, 1});
    EXPECT_EQ(g.colorKeys[1].color, (Color{1, 1, 0, 1}));
    EXPECT_FLOAT_EQ(g.colorKeys[1].time, 0.4f);  // times stay
    EXPECT_EQ(g.colorKeys[0].color, (Color{0, 0, 0, 1}));
    EXPECT_EQ(g.colorKeys[2].color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(g.Evaluate(0.4f).g, 1.0f);
}

TEST(GameUtilGradients, AMissingKeyLogsAndChangesNothing) {
    const platform::LogCapture logs;
    platform::Gradient empty;
    // A read that finds no key gives the default colour, so callers get a usable value along with
    // the logged error.
    EXPECT_EQ(GameUtil::GetStart(empty), Color{});
    EXPECT_EQ(GameUtil::GetEnd(empty), Color{});
    // The setter must not create a key to hold the colour: the list is still empty afterwards.
    GameUtil::SetEnd(empty, {1, 1, 1, 1});
    EXPECT_TRUE(empty.colorKeys.empty());

    platform::Gradient one;
    one.colorKeys = {{{0.5f, 0.5f, 0.5f, 1}, 0}};
    // Index 1 is one past the only key and -1 is before it; both are refused and the key keeps its
    // grey.
    GameUtil::SetColor(one, 1, {1, 0, 0, 1});
    GameUtil::SetColor(one, -1, {1, 0, 0, 1});
    EXPECT_EQ(one.colorKeys[0].color, (Color{0.5f, 0.5f, 0.5f, 1}));
    // One error for each refused call: two reads and one write on the empty gradient, then two
    // writes with an index out of range.
    EXPECT_EQ(logs.Count(platform::LogLevel::Error), 5);
}

}  // namespace
}  // namespace sw::lib
