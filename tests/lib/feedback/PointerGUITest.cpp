// The on-screen finger: it jumps to a press, presses down onto its shadow and grows its ring,
// follows a held pointer smoothly, lifts back on release and hides 0.6 s after it is back up.

#include <gtest/gtest.h>

#include "lib/feedback/PointerGUI.h"
#include "lib/feedback/ScreenPlacement.h"
#include "platform/core/World.h"
#include "platform/ui/ShapeImage.h"
#include "platform/ui/UIRect.h"
#include "tests/support/TestWorld.h"

namespace sw::lib {
namespace {

using platform::Vec2;

// A canvas of its own that is scaled, so the finger's anchored position is not the screen point.
constexpr const char* SCENE = R"({"objects": [
  {"name": "Canvas", "transform": {"scale": [0.5, 0.5, 1]},
   "components": [{"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
   "children": [{"name": "Pointer", "components": [{"type": "UIRect", "sizeDelta": [120, 120]},
       {"type": "PointerGUI", "clickGrow": "Canvas/Pointer/Ring", "clickGrowImage": "Canvas/Pointer/Ring",
        "fingerFace": "Canvas/Pointer/Face", "fingerShadow": "Canvas/Pointer/Shadow",
        "growStart": [1, 1, 1, 1], "growMid": [1, 1, 1, 0.5], "growEnd": [1, 1, 1, 0]}],
     "children": [
       {"name": "Ring", "active": false, "components": [{"type": "UIRect"}, {"type": "ShapeImage", "shape": "Circle"}]},
       {"name": "Shadow", "active": false, "components": [{"type": "UIRect", "anchoredPosition": [10, -10]}]},
       {"name": "Face", "active": false, "components": [{"type": "UIRect", "anchoredPosition": [30, 30]}]}]}]}]})";

// Loads the scene afresh for each test and keeps plain pointers into it. The world owns those
// objects, so the pointers are good only as long as t lives.
class PointerGUITest : public ::testing::Test {
  protected:
    void SetUp() override {
        t.input.SetScreenSize(800, 600);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the
        // pointers without checking them again.
        ASSERT_TRUE(t.LoadScene(SCENE));
        pointer = t.world.FindObjectOfType<PointerGUI>();
        ASSERT_NE(pointer, nullptr);
        rect = pointer->GetSceneObject().GetComponent<platform::UIRect>();
        face = pointer->fingerFace->GetComponent<platform::UIRect>();
        ring = pointer->clickGrowImage.Get();
        // By the end of this frame the component knows the face's resting place, (30, 30), which
        // is where a release returns it.
        t.Step();
    }
    // True only with all three parts active. A false result therefore means that at least one is
    // hidden, not that all are.
    [[nodiscard]] bool Shown() const {
        return pointer->clickGrow->IsActiveSelf() && pointer->fingerFace->IsActiveSelf() &&
               pointer->fingerShadow->IsActiveSelf();
    }
    // Gives the finger's place in screen points, so it can be compared directly with the pointer
    // input.
    [[nodiscard]] Vec2 Spot() const { return PivotOnScreen(*rect); }

    sw::test::TestWorld t;
    PointerGUI* pointer = nullptr;
    platform::UIRect* rect = nullptr;
    platform::UIRect* face = nullptr;
    platform::ShapeImage* ring = nullptr;
};

// The face travels from its rest at (30, 30) to the shadow at (10, -10), while the ring goes from
// growStart to growMid.
TEST_F(PointerGUITest, APressPutsTheFingerThereAndPressesItDown) {
    EXPECT_FALSE(Shown());
    EXPECT_EQ(pointer->fingerFaceLocalPos, (platform::Vec3{30, 30, 0}));
    t.input.PointerDown({600, 200});
    t.Step();
    EXPECT_TRUE(Shown());
    EXPECT_NEAR(Spot().x, 600, 1e-3);
    EXPECT_NEAR(Spot().y, 200, 1e-3);
    EXPECT_GT(face->anchoredPosition.x, 10) << "on its way down, not there yet";
    EXPECT_LT(face->anchoredPosition.x, 30) << "the press-down is applied at once";
    EXPECT_FLOAT_EQ(ring->color.a, 1) << "the ring starts from growStart while its colour waits";

    t.StepSeconds(0.07);
    EXPECT_FLOAT_EQ(face->anchoredPosition.x, 10);
    EXPECT_FLOAT_EQ(face->anchoredPosition.y, -10);
    t.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(ring->strokeWidth, 5);
    EXPECT_FLOAT_EQ(ring->falloffDistance, 50);
    EXPECT_FLOAT_EQ(ring->color.a, 0.5f);
}

// The press itself jumps, but later moves are eased. After one frame the finger must have left 100
// yet covered less than 350 of the 400 points in x, and a second is enough to settle within one
// point.
TEST_F(PointerGUITest, AHeldPointerIsFollowedSmoothly) {
    t.input.PointerDown({100, 100});
    t.Step();
    t.input.PointerMove({500, 400});
    t.Step();
    const Vec2 first = Spot();
    EXPECT_GT(first.x, 100);
    EXPECT_LT(first.x, 450) << "a smoothed move, not a jump";
    EXPECT_GT(first.y, 100);
    t.StepSeconds(1);
    EXPECT_NEAR(Spot().x, 500, 1);
    EXPECT_NEAR(Spot().y, 400, 1);
}

TEST_F(PointerGUITest, AfterReleaseTheFingerLiftsFadesAndHides) {
    t.input.PointerDown({300, 300});
    // Long enough for the press-down and the ring's growth to finish, so the release starts from a
    // fully pressed finger.
    t.StepSeconds(0.3);
    t.input.PointerUp();
    t.Step();
    EXPECT_FLOAT_EQ(face->anchoredPosition.x, 10) << "waits the press-down time before lifting";
    t.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(face->anchoredPosition.x, 30);
    // The ring is already invisible, with no stroke and growEnd's alpha of 0, although its object
    // stays active until the hide.
    EXPECT_FLOAT_EQ(ring->strokeWidth, 0);
    EXPECT_FLOAT_EQ(ring->color.a, 0);
    EXPECT_TRUE(Shown());
    // The hide is due at 0.26 + 0.6 = 0.86 s after the release. This probe is at about 0.8 s and
    // the next at about 0.9 s, one on each side.
    t.StepSeconds(0.5);
    EXPECT_TRUE(Shown()) << "0.6 s after the face is back (at 0.26 s)";
    t.StepSeconds(0.1);
    EXPECT_FALSE(Shown());
}

// The second press comes about 0.7 s after the release, before the hide at 0.86 s. The check half
// a second later lies well past that time, so a hide left pending would have shown.
TEST_F(PointerGUITest, APressBeforeTheHideKeepsTheFingerUp) {
    t.input.PointerDown({300, 300});
    t.Step();
    t.input.PointerUp();
    t.StepSeconds(0.7);
    t.input.PointerDown({400, 300});
    t.StepSeconds(0.5);
    EXPECT_TRUE(Shown()) << "the earlier hide was cancelled";
    EXPECT_NEAR(Spot().x, 400, 1e-3);
}

// The release comes one frame after the press, with the face only partly down. The face stops
// there instead of going on to 10, waits, and then returns to 30.
TEST_F(PointerGUITest, AQuickTapStillLetsTheFaceReturn) {
    t.input.PointerDown({300, 300});
    t.Step();
    t.input.PointerUp();
    t.Step();
    const float pressed = face->anchoredPosition.x;
    EXPECT_LT(pressed, 30);
    t.StepSeconds(0.02);  // 0.05 s into the delay, which counts from the release frame
    EXPECT_FLOAT_EQ(face->anchoredPosition.x, pressed) << "held for the press-down time";
    t.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(face->anchoredPosition.x, 30);
    // About 0.97 s after the release in all, which is past the 0.86 s at which the finger hides.
    t.StepSeconds(0.65);
    EXPECT_FALSE(Shown());
}

}  // namespace
}  // namespace sw::lib
