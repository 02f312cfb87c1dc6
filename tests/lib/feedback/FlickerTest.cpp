// Flickers: the on/off timeline for a few counts, each kind's two states, restarts, Reset, and a
// flicker on unscaled time through a paused world.

#include <gtest/gtest.h>

#include "lib/feedback/CanvasFlicker.h"
#include "lib/feedback/ColorFlicker.h"
#include "lib/feedback/ModelFlicker.h"
#include "lib/feedback/ScaleFlicker.h"
#include "platform/core/FrameTime.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UIImage.h"
#include "tests/support/Expect.h"
#include "tests/support/TestWorld.h"

namespace sw::lib {
namespace {

using platform::Color;
using platform::Vec3;

// Drives flickers with frames of half a state's length, so that each sample falls in the middle of
// an on or off state and not on a switch. The fixture's flicker scales a target and counts its
// callbacks; the later tests build their own worlds for the kinds that switch visibility, material
// properties or a graphic's colour. In each kind Blink starts the timeline, the frames move it on,
// and the end puts the off state back. The target and flicker are references into the world, which
// is therefore declared before them.
class FlickerTest : public ::testing::Test {
  protected:
    FlickerTest() {
        flicker.mainRenderer = platform::Ref<platform::Transform>(target.GetTransform());
        flicker.callback = [this] { ++callbacks; };
        t.Step();  // past Start
    }
    [[nodiscard]] bool Big() const { return target.GetTransform().LocalScale().x > 1.1f; }

    test::TestWorld t;
    platform::SceneObject& target = t.world.CreateObject("Target");
    ScaleFlicker& flicker = target.AddComponent<ScaleFlicker>();
    int callbacks = 0;
};

// Samples halfway through each state: on, off, on, ... for `times` flashes, then off for good.
TEST_F(FlickerTest, ItIsOnAndOffInTurnsEndingOffWhenTheCallbackRuns) {
    for (const int times : {1, 2, 3}) {
        SCOPED_TRACE(times);
        flicker.times = times;
        flicker.duration = 0.1f;
        t.dt = 0.05f;
        // The same flicker serves every count, so the callback counter starts again for each.
        callbacks = 0;
        flicker.Blink();
        for (int state = 0; state < 2 * times; ++state) {
            // With frames of 0.05 s and states of 0.1 s, one step reaches 0.05 s and each further
            // two steps the next middle: 0.15, 0.25 and so on.
            t.Step(state == 0 ? 1 : 2);
            EXPECT_EQ(Big(), state % 2 == 0) << "state " << state;
            // The callback comes with the last switch to off: for three flashes that is state 5,
            // sampled at 0.55 s.
            EXPECT_EQ(callbacks, state == 2 * times - 1 ? 1 : 0) << "state " << state;
        }
        t.Step(4);
        EXPECT_FALSE(Big());
        EXPECT_EQ(callbacks, 1);
        EXPECT_TRUE(flicker.flickerTween.isNotTweening());
    }
}

TEST_F(FlickerTest, ASecondBlinkIsIgnoredUnlessItMayRestart) {
    t.dt = 0.05f;
    flicker.Blink();
    t.Step(3);  // off, 0.15 s in
    flicker.Blink();
    t.Step(2);  // 0.25 s: still the first flicker's second flash
    EXPECT_TRUE(Big());
    t.Step(2);
    // At 0.35 s the run has ended on its first schedule. Had the second Blink restarted it at 0.15
    // s, it would be only 0.2 s in and would not have called back.
    EXPECT_EQ(callbacks, 1);

    flicker.resetWhenStart = true;
    flicker.Blink();  // a reset first, which calls back even when idle
    EXPECT_EQ(callbacks, 2);
    // 0.15 s in, so the flicker is off when the next Blink interrupts it.
    t.Step(3);
    flicker.Blink();  // the reset calls back, then starts over: on again at once
    EXPECT_EQ(callbacks, 3);
    t.Step();
    EXPECT_TRUE(Big());
    EXPECT_NEAR(target.GetTransform().LocalScale().x, 1.2f, 1e-5f);  // from the stored scale, not compounded
}

TEST_F(FlickerTest, ResetOnAnIdleFlickerStillCallsBack) {
    flicker.Reset();
    // Checked without a step: Reset calls back before it returns.
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(Big());
}

TEST_F(FlickerTest, OnUnscaledTimeItFlashesThroughAPauseButEndsOnlyWhenTimeRuns) {
    flicker.ignoreTimeScale = true;
    t.dt = 0.05f;
    platform::Time::SetTimeScale(0);
    flicker.Blink();
    // 0.5 s of unscaled time, enough for both flashes to run out although scaled time stands
    // still.
    t.Step(10);
    EXPECT_FALSE(Big());
    EXPECT_TRUE(flicker.flickerTween.isNotTweening());
    EXPECT_EQ(callbacks, 0);
    platform::Time::SetTimeScale(1);
    // The callback waits on scaled time, which starts to count only now: 0.35 s passes the end of
    // the second flash at 0.3 s.
    t.Step(7);
    EXPECT_EQ(callbacks, 1);
}

TEST(ModelFlicker, AHiddenObjectShowsWhileOnAndStaysHiddenAfter) {
    test::TestWorld t;
    t.dt = 0.05f;
    platform::SceneObject& model = t.world.CreateObject("Model");
    model.SetActive(false);
    // The flicker sits on an object of its own, because the model it switches is inactive itself.
    ModelFlicker& flicker = t.world.CreateObject("Flicker").AddComponent<ModelFlicker>();
    flicker.go = platform::Ref<platform::SceneObject>(model);
    t.Step();
    flicker.Blink();
    t.Step();
    EXPECT_TRUE(model.IsActiveSelf());
    t.Step(2);
    EXPECT_FALSE(model.IsActiveSelf());
    t.Step(2);
    EXPECT_TRUE(model.IsActiveSelf());
    // From 0.25 s, in the second flash, to 0.45 s, when the object is back in the hidden state it
    // started with.
    t.Step(4);
    EXPECT_FALSE(model.IsActiveSelf());
}

// One flicker type, the material property it switches, and the value expected there while it is
// on.
struct ColorCase {
    ColorFlickerType type;
    std::string_view property;
    Color on;
};

TEST(ColorFlicker, EachTypeSwitchesItsPropertyOnTheRenderersOwnMaterial) {
    const Color base{0.2f, 0.4f, 0.6f, 1};
    for (const ColorCase& c :
         {ColorCase{ColorFlickerType::Color, ColorFlicker::BASE, {1, 0, 0, 1}},
          ColorCase{ColorFlickerType::Alpha, ColorFlicker::BASE, {0.2f, 0.4f, 0.6f, 0.25f}},
          ColorCase{ColorFlickerType::Emission, ColorFlicker::EMISSION, {2, 2, 2, 2}}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        test::TestWorld t;
        t.dt = 0.05f;
        platform::SceneObject& a = t.world.CreateObject("A");
        platform::SceneObject& b = t.world.CreateObject("B");
        auto& ra = a.AddComponent<platform::MeshRenderer>();
        auto& rb = b.AddComponent<platform::MeshRenderer>();
        ra.GetMaterial().SetColor(base);
        // Both renderers start from one material, so a flicker that wrote to the shared one would
        // show on B too.
        rb.SetSharedMaterial(ra.SharedMaterial());
        ColorFlicker& flicker = a.AddComponent<ColorFlicker>();
        flicker.mainRenderer = platform::Ref<platform::Renderer>(ra);
        flicker.type = c.type;
        flicker.toColor = {1, 0, 0, 1};
        flicker.toAlpha = 0.25f;
        const Color off = ra.GetMaterial().GetColor(c.property);
        t.Step();
        flicker.Blink();
        t.Step();
        EXPECT_EQ(ra.GetMaterial().GetColor(c.property), c.on);
        EXPECT_EQ(rb.GetMaterial().GetColor(c.property), off);  // the sharer does not flicker
        // Seven frames in all, 0.35 s, which is past the last flash.
        t.Step(6);
        EXPECT_EQ(ra.GetMaterial().GetColor(c.property), off);
    }
}

TEST(CanvasFlicker, TheGraphicTakesTheOnColourAndGetsItsOwnBack) {
    test::TestWorld t;
    t.dt = 0.05f;
    platform::SceneObject& object = t.world.CreateObject("Icon");
    auto& image = object.AddComponent<platform::UIImage>();
    image.color = {0, 0.5f, 0, 1};
    CanvasFlicker& flicker = object.AddComponent<CanvasFlicker>();
    flicker.mainRenderer = platform::Ref<platform::UIGraphic>(image);
    flicker.toColor = {1, 1, 0, 1};
    t.Step();
    flicker.Blink();
    t.Step();
    EXPECT_EQ(image.color, (Color{1, 1, 0, 1}));
    // The colour set before the first frame must return, not a default one.
    t.Step(6);
    EXPECT_EQ(image.color, (Color{0, 0.5f, 0, 1}));
}

}  // namespace
}  // namespace sw::lib
