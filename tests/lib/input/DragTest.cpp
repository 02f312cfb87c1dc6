/*
 * Tests the slider-like input that turns drags and axes into a ratio from 0 to 1 on both axes,
 * starting at 0.5. A drag adds the finger's travel, divided by the screen width and multiplied by
 * moveFactor, to the ratio it started from; a pushed axis moves the ratio at a steady speed. The
 * static functions work on one shared instance, made on first access or placed in a scene, and the
 * last tests cover which one is in charge.
 */
#include <gtest/gtest.h>

#include "lib/input/Drag.h"
#include "platform/core/SceneObject.h"
#include "tests/support/TestWorld.h"

namespace sw::lib::GameInput {
namespace {

using platform::Vec2;

class DragTest : public ::testing::Test {
  protected:
    // A width of 1080 keeps the arithmetic simple: a move of 108 is a tenth of the width. The
    // height differs, so measuring against the wrong side would show.
    void SetUp() override { t.input.SetScreenSize(1080, 1920); }
    test::TestWorld t;
};

TEST_F(DragTest, TheFirstAccessMakesOneDragObjectThatTakesThisFramesInput) {
    // Counted before the first access, since that access creates the object.
    const std::size_t before = t.world.ObjectCount();
    t.input.SetAxis("Horizontal", 1);
    t.Step();
    Drag& drag = Drag::instance();
    EXPECT_EQ(&Drag::instance(), &drag);
    EXPECT_EQ(t.world.ObjectCount(), before + 1);
    EXPECT_EQ(drag.GetSceneObject().GetName(), "~Drag");
    EXPECT_FLOAT_EQ(drag.axisH, 1) << "updated once on creation";
    EXPECT_GT(Drag::x(), 0.5f);
}

TEST_F(DragTest, ADragPastTheEdgeMovesItsStartSoThatDraggingBackMovesAtOnce) {
    Drag& drag = Drag::instance();
    t.input.PointerDown({540, 300});
    t.Step();
    EXPECT_EQ(drag.mouseStartPos, Vec2(540, 300));
    EXPECT_FLOAT_EQ(Drag::x(), 0.5f);

    t.input.PointerMove({1000, 300});
    t.Step();
    // 460 / 1080 * 1.8 = 0.7667, which would take the ratio to 1.2667. It is held at 1, and the
    // start moves back to 1 - 0.7667 = 0.2333.
    EXPECT_NEAR(drag.deltaRatio.x, 0.7667f, 1e-4);
    EXPECT_FLOAT_EQ(Drag::x(), 1.0f);
    EXPECT_NEAR(drag.startRatio.x, 0.2333f, 1e-4);

    t.input.PointerMove({900, 300});
    t.Step();
    // The travel is now 360 / 1080 * 1.8 = 0.6, and 0.2333 + 0.6 = 0.8333. With the start left at
    // 0.5 the ratio would stay stuck at 1.
    EXPECT_NEAR(Drag::x(), 0.8333f, 1e-4);
}

TEST_F(DragTest, BothAxesOfADragAreMeasuredAgainstTheScreenWidth) {
    Drag& drag = Drag::instance();
    t.input.PointerDown({100, 100});
    t.Step();
    t.input.PointerMove({100 + 108, 100 - 108});
    t.Step();
    // 108 / 1080 * 1.8 = 0.18 on both axes. Measured against the height of 1920, y would give only
    // 0.10.
    EXPECT_NEAR(drag.deltaRatio.x, 0.18f, 1e-5);
    EXPECT_NEAR(drag.deltaRatio.y, -0.18f, 1e-5);
    EXPECT_NEAR(Drag::y(), 0.32f, 1e-5);
}

struct AxisCase {
    const char* axis;
    float value;
    Vec2 after;  // the ratios after 0.1 s (6 frames at 60 a second) from (0.5, 0.5)
};

class DragAxisTest : public DragTest, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(DragAxisTest, APushedAxisMovesItsRatioTowardTheEndItPointsTo) {
    const AxisCase& c = GetParam();
    // Creates the drag before the six frames run; without an instance nothing would follow the
    // axis during them.
    Drag::instance();
    t.input.SetAxis(c.axis, c.value);
    t.Step(6);
    EXPECT_NEAR(Drag::x(), c.after.x, 1e-4);
    EXPECT_NEAR(Drag::y(), c.after.y, 1e-4);
}

// Every case moves by 0.2 in 0.1 s, a speed of 2 per second. An axis at 0.01 goes as far as one at
// full push, so only the sign counts.
INSTANTIATE_TEST_SUITE_P(
    Axes, DragAxisTest,
    ::testing::Values(AxisCase{"Horizontal", 0.3f, {0.7f, 0.5f}}, AxisCase{"Horizontal", -0.3f, {0.3f, 0.5f}},
                      AxisCase{"Horizontal", 1.0f, {0.7f, 0.5f}}, AxisCase{"Vertical", 0.01f, {0.5f, 0.7f}},
                      AxisCase{"Vertical", -1.0f, {0.5f, 0.3f}}, AxisCase{"Shoulder", 0.5f, {0.7f, 0.5f}},
                      AxisCase{"Shoulder", -0.5f, {0.3f, 0.5f}}));

TEST_F(DragTest, AnAxisStopsAtTheEndAndTheStartFollowsTheRatio) {
    Drag& drag = Drag::instance();
    t.input.SetAxis("Horizontal", 0.3f);
    // One second at 2 per second would overshoot by far. The start follows to 1, so a drag begun
    // now would continue from there.
    t.Step(60);
    EXPECT_FLOAT_EQ(Drag::x(), 1.0f);
    EXPECT_FLOAT_EQ(drag.startRatio.x, 1.0f);
}

TEST_F(DragTest, ThePointerWinsOverTheAxesAndTheAxesOverTheShoulder) {
    Drag& drag = Drag::instance();
    t.input.SetAxis("Horizontal", -1);
    t.input.SetAxis("Shoulder", 1);
    t.input.PointerDown({540, 300});
    t.Step(6);
    // The pointer holds the ratio even without moving, although both axes are pushed.
    EXPECT_FLOAT_EQ(Drag::x(), 0.5f) << "a still finger holds the ratio";

    t.input.PointerUp();
    t.Step(6);
    EXPECT_NEAR(Drag::x(), 0.3f, 1e-4) << "the horizontal axis, not the shoulder";
    EXPECT_FLOAT_EQ(drag.axisShoulder, 0) << "the shoulder is not even read";

    t.input.SetAxis("Horizontal", 0);
    t.Step(6);
    // With Horizontal at rest the shoulder takes over and brings the ratio from 0.3 back up by
    // 0.2.
    EXPECT_NEAR(Drag::x(), 0.5f, 1e-4);
    EXPECT_TRUE(drag.holdingShoulder());
}

struct RangeCase {
    Vec2 range;
    float ratio;
    float expected;
};

TEST_F(DragTest, GetXAndGetYMapTheRatiosOntoARange) {
    // A reversed range clamps as written: the first bound is tested first.
    for (const RangeCase& c : {RangeCase{{10, 20}, 0.25f, 12.5f}, RangeCase{{10, 20}, 1.0f, 20.0f},
                               RangeCase{{-4, 4}, 0.5f, 0.0f}, RangeCase{{20, 10}, 0.25f, 20.0f}}) {
        // Written directly and read without a step, so no update can change it. For 10 to 20 at
        // 0.25 the result is 10 + 0.25 * 10 = 12.5. For 20 to 10 it would be 17.5, which is below
        // the first bound and so becomes 20.
        Drag::instance().slideRatio = {c.ratio, c.ratio};
        EXPECT_FLOAT_EQ(Drag::GetX(c.range), c.expected)
            << c.range.x << ".." << c.range.y << " at " << c.ratio;
        EXPECT_FLOAT_EQ(Drag::GetY(c.range), c.expected);
    }
}

TEST_F(DragTest, ResetRatioAndSetMoveFactor) {
    Drag& drag = Drag::instance();
    // Both are set off centre, because a reset that left startRatio alone would make the next drag
    // jump back to it.
    drag.slideRatio = drag.startRatio = {0.9f, 0.1f};
    Drag::ResetRatio();
    EXPECT_EQ(Drag::ratio(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(drag.startRatio, Vec2(0.5f, 0.5f));

    Drag::SetMoveFactor(1.0f);
    t.input.PointerDown({0, 0});
    t.Step();
    t.input.PointerMove({108, 0});
    t.Step();
    // With a factor of 1 the ratio moves by just 108 / 1080 = 0.1.
    EXPECT_NEAR(Drag::x(), 0.6f, 1e-5);
}

TEST_F(DragTest, ADragPlacedInASceneTakesOverAndTheOneMadeOnFirstUseGoes) {
    const platform::Ref<Drag> made(Drag::instance());
    ASSERT_NE(t.world.FindRoot("~Drag"), nullptr);
    ASSERT_TRUE(t.LoadScene(R"({"objects": [
      {"name": "Slider", "components": [{"type": "GameInput.Drag", "moveFactor": 3, "slideRatio": [0.1, 0.9]}]}
    ]})"));
    // The placed drag is in charge as soon as the scene is loaded, while the older one is only
    // required to be gone after the next step.
    Drag& placed = Drag::instance();
    EXPECT_NE(&placed, made.Get());
    EXPECT_EQ(placed.GetSceneObject().GetName(), "Slider");
    EXPECT_FLOAT_EQ(placed.moveFactor, 3);
    EXPECT_EQ(Drag::ratio(), Vec2(0.1f, 0.9f));
    t.Step();
    EXPECT_FALSE(made.IsAlive());
    EXPECT_EQ(t.world.FindRoot("~Drag"), nullptr);
}

TEST_F(DragTest, ANewerPlacedDragTakesOverWithoutDestroyingAnOlderPlacedOne) {
    ASSERT_TRUE(t.LoadScene(R"({"objects": [
      {"name": "First", "components": [{"type": "GameInput.Drag", "slideRatio": [0.2, 0.2]}]}
    ]})"));
    const platform::Ref<Drag> first(Drag::instance());
    ASSERT_EQ(first->GetSceneObject().GetName(), "First");
    platform::SceneObject& second = t.world.CreateObject("Second");
    second.AddComponent<Drag>().slideRatio = {0.7f, 0.7f};
    t.Step();
    EXPECT_EQ(&Drag::instance().GetSceneObject(), &second);
    EXPECT_FLOAT_EQ(Drag::x(), 0.7f);
    // Fatal, since the next line reads through the reference.
    ASSERT_TRUE(first.IsAlive()) << "registering the newest does not remove one the scene placed";
    EXPECT_FLOAT_EQ(first->slideRatio.x, 0.2f);
}

}  // namespace
}  // namespace sw::lib::GameInput
