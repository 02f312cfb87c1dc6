// Progress bars: the value-and-range model, the animated update and the rectangle visual.

#include <gtest/gtest.h>

#include <vector>

#include "lib/feedback/ProgressBar.h"
#include "lib/feedback/RectangleProgressBar.h"
#include "platform/core/SceneObject.h"
#include "platform/shapes/Rectangle.h"
#include "tests/support/TestWorld.h"

namespace sw::lib {
namespace {

// Remembers what the bar was asked to draw.
class RecordingBar : public ProgressBar {
  public:
    int inits = 0;
    // Holds every drawn ratio in order, so a test can check the first frame of an animation as
    // well as the last.
    std::vector<float> drawn;
    // Counts finished animations. It stays 0 when SetProgress cuts one short.
    int ends = 0;

  protected:
    void InitUI() override { ++inits; }
    void UpdateUI(float ratio) override { drawn.push_back(ratio); }
    void UpdateUIEnd() override { ++ends; }
};

TEST(ProgressData, ClampsTheValueAndReadsTheRatio) {
    struct Case {
        float min, max, input, value, ratio;
    };
    // 12 in 0..10 clamps to 10 with ratio 1, and -1 in 2..4 clamps to 2 with ratio 0. The empty
    // range 3..3 must give ratio 0, not a division by zero.
    for (const Case c : {Case{0, 10, 4, 4, 0.4f}, Case{0, 10, 12, 10, 1}, Case{2, 4, -1, 2, 0}, Case{3, 3, 5, 3, 0}}) {
        ProgressBar::ProgressData d{0, c.min, c.max, 0};
        d.currentValue(c.input);
        EXPECT_FLOAT_EQ(d.currentValue(), c.value) << c.input;
        EXPECT_FLOAT_EQ(d.ratio(), c.ratio) << c.input;
    }
    ProgressBar::ProgressData d{0, 10, 20, 0};
    // Setting the ratio works back to a value: 10 + 0.25 * (20 - 10) = 12.5.
    d.ratio(0.25f);
    EXPECT_FLOAT_EQ(d.currentValue(), 12.5f);
}

class ProgressBarTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(t.LoadScene(R"({"objects": [{"name": "Bar"}]})"));
        // Adding the component already initialises it, so the tests see a ready bar without
        // stepping a frame.
        bar = &t.world.FindRoot("Bar")->AddComponent<RecordingBar>();
    }
    sw::test::TestWorld t;
    RecordingBar* bar = nullptr;
};

// A second Init does nothing, so calling it by hand cannot build the visual twice.
TEST_F(ProgressBarTest, InitRunsOnceAndLeavesTheBarHalfFull) {
    EXPECT_EQ(bar->inits, 1);
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
    ASSERT_FALSE(bar->drawn.empty());
    EXPECT_FLOAT_EQ(bar->drawn.back(), 0.5f);
    bar->Init();
    EXPECT_EQ(bar->inits, 1);
}

// The value jumps to the clamped target at once while the drawn ratio lags behind. It is still
// between 0 and 1 after 0.25 s, and at 0.6 s it has arrived and reported its end once.
TEST_F(ProgressBarTest, AnAnimatedUpdatePastTheRangeReachesTheEndAndStopsThere) {
    bar->SetProgress(0);
    // Drops the draws made by the set-up, so what remains comes from the animation alone.
    bar->drawn.clear();
    bar->AnimateProgress(2);
    EXPECT_FLOAT_EQ(bar->value(), 1.0f) << "clamped at once";
    t.StepSeconds(0.25);
    ASSERT_FALSE(bar->drawn.empty());
    EXPECT_GT(bar->drawn.back(), 0.0f);
    EXPECT_LT(bar->drawn.back(), 1.0f);
    EXPECT_EQ(bar->ends, 0);
    t.StepSeconds(0.35);
    EXPECT_FLOAT_EQ(bar->drawn.back(), 1.0f);
    EXPECT_EQ(bar->ends, 1);
}

TEST_F(ProgressBarTest, AnAnimatedUpdateGoesOnFromWhatTheBarShows) {
    bar->SetProgress(0.8f);
    bar->drawn.clear();
    bar->AnimateProgress(0.9f);
    t.Step();
    ASSERT_FALSE(bar->drawn.empty());
    EXPECT_GE(bar->drawn.front(), 0.8f) << "no jump back to empty";
}

TEST_F(ProgressBarTest, SettingCancelsARunningAnimation) {
    bar->AnimateProgress(1);
    t.StepSeconds(0.1);
    bar->SetProgress(0.2f);
    // By now the cancelled animation would have ended. A last draw of 0.2 and no end call show
    // that it neither drew again nor finished.
    t.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(bar->drawn.back(), 0.2f);
    EXPECT_EQ(bar->ends, 0);
}

// The fill starts 4 wide around x = 1, so its left edge is at -1 and must stay there. Value 2 of 8
// gives width 1 and centre -1 + 0.5 = -0.5, and value 20 clamps to the full bar.
TEST(RectangleProgressBar, TheFillGrowsFromTheLeftEdge) {
    sw::test::TestWorld t;
    ASSERT_TRUE(t.LoadScene(R"({"objects": [{"name": "Bar",
        "components": [{"type": "RectangleProgressBar", "fill": "Bar/Fill"}],
        "children": [{"name": "Fill", "transform": {"position": [1, 0, 0]},
                      "components": [{"type": "Rectangle", "width": 4, "height": 0.5}]}]}]})"));
    auto* bar = t.world.FindRoot("Bar")->GetComponent<RectangleProgressBar>();
    ASSERT_NE(bar, nullptr);
    auto& fill = *bar->fill.Get();
    bar->SetMinMax(0, 8);
    struct Case {
        float value, width, centre;
    };
    for (const Case c : {Case{0, 0, -1}, Case{2, 1, -0.5f}, Case{8, 4, 1}, Case{20, 4, 1}}) {
        bar->SetProgress(c.value);
        EXPECT_FLOAT_EQ(fill.width, c.width) << c.value;
        EXPECT_FLOAT_EQ(fill.GetTransform().LocalPosition().x, c.centre) << c.value;
    }
}

}  // namespace
}  // namespace sw::lib
