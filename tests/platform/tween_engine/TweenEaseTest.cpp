/*
 * Samples EvaluateEase at chosen times and compares the results with known numbers. Most checks
 * pass only a curve and a time, so they rest on the default overshoot and period; the back and
 * elastic tests pass these in to show what they change. Peak scans a whole curve for its highest
 * value, so overshoots can be compared without knowing where the top lies. Shake gets its own test
 * because it returns to 0 where the other curves end at 1.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/tween_engine/TweenEase.h"

namespace sw::platform {
namespace {

// A curve gets the start and end checks only when it is listed here. Shake would fail the end
// check.
constexpr TweenEase ALL_BUT_SHAKE[] = {
    TweenEase::Linear,      TweenEase::InSine,     TweenEase::OutSine,     TweenEase::InOutSine,
    TweenEase::InQuad,      TweenEase::OutQuad,    TweenEase::InOutQuad,   TweenEase::InCubic,
    TweenEase::OutCubic,    TweenEase::InOutCubic, TweenEase::InQuart,     TweenEase::OutQuart,
    TweenEase::InOutQuart,  TweenEase::InQuint,    TweenEase::OutQuint,    TweenEase::InOutQuint,
    TweenEase::InExpo,      TweenEase::OutExpo,    TweenEase::InOutExpo,   TweenEase::InCirc,
    TweenEase::OutCirc,     TweenEase::InOutCirc,  TweenEase::InBounce,    TweenEase::OutBounce,
    TweenEase::InOutBounce, TweenEase::InBack,     TweenEase::OutBack,     TweenEase::InOutBack,
    TweenEase::InElastic,   TweenEase::OutElastic, TweenEase::InOutElastic};

TEST(TweenEase, EveryCurveRunsFromZeroToOne) {
    for (TweenEase ease : ALL_BUT_SHAKE) {
        // The start is allowed a hundred times more error than the end. A plain 2^(10(t - 1)),
        // which fits the InExpo value 0.03125 at 0.5, gives 2^-10, about 0.00098, at time 0.
        EXPECT_NEAR(EvaluateEase(ease, 0.0f), 0.0f, 1e-3f) << TweenEaseName(ease);
        EXPECT_NEAR(EvaluateEase(ease, 1.0f), 1.0f, 1e-5f) << TweenEaseName(ease);
    }
}

TEST(TweenEase, KnownValuesAtTheMiddle) {
    struct Case {
        TweenEase ease;
        float t;
        float expected;
    };
    // An out curve mirrors its in curve, so at 0.5 each pair adds up to 1: 0.234375 + 0.765625 for
    // bounce. In-out curves are sampled off the middle, where they would all give 0.5: InOutQuad
    // at 0.25 is 2 * 0.0625 = 0.125.
    const Case cases[] = {
        {TweenEase::Linear, 0.3f, 0.3f},          {TweenEase::InSine, 0.5f, 0.2928932f},
        {TweenEase::OutSine, 0.5f, 0.7071068f},   {TweenEase::InQuad, 0.5f, 0.25f},
        {TweenEase::OutQuad, 0.5f, 0.75f},        {TweenEase::InOutQuad, 0.25f, 0.125f},
        {TweenEase::InCubic, 0.5f, 0.125f},       {TweenEase::OutCubic, 0.5f, 0.875f},
        {TweenEase::InOutCubic, 0.25f, 0.0625f},  {TweenEase::InQuart, 0.5f, 0.0625f},
        {TweenEase::OutQuart, 0.5f, 0.9375f},     {TweenEase::InQuint, 0.5f, 0.03125f},
        {TweenEase::OutQuint, 0.5f, 0.96875f},    {TweenEase::InOutQuint, 0.75f, 0.984375f},
        {TweenEase::InExpo, 0.5f, 0.03125f},      {TweenEase::OutExpo, 0.5f, 0.96875f},
        {TweenEase::InCirc, 0.5f, 0.1339746f},    {TweenEase::OutCirc, 0.5f, 0.8660254f},
        {TweenEase::OutBounce, 0.5f, 0.765625f},  {TweenEase::InBounce, 0.5f, 0.234375f},
        {TweenEase::InBack, 0.5f, -0.0876975f},   {TweenEase::OutBack, 0.5f, 1.0876975f},
        {TweenEase::InElastic, 0.5f, -0.015625f}, {TweenEase::OutElastic, 0.5f, 1.015625f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f) << TweenEaseName(c.ease) << " at " << c.t;
    }
    // Every in-out curve passes the middle at the middle.
    for (TweenEase ease :
         {TweenEase::InOutSine, TweenEase::InOutQuad, TweenEase::InOutCubic, TweenEase::InOutQuart,
          TweenEase::InOutQuint, TweenEase::InOutExpo, TweenEase::InOutCirc, TweenEase::InOutBounce,
          TweenEase::InOutBack, TweenEase::InOutElastic}) {
        EXPECT_NEAR(EvaluateEase(ease, 0.5f), 0.5f, 1e-5f) << TweenEaseName(ease);
    }
}

float Peak(TweenEase ease, float overshoot, float period = TWEEN_DEFAULT_PERIOD) {
    float peak = -10;
    // Both ends are sampled, 1001 points in all.
    for (int i = 0; i <= 1000; ++i)
        peak = std::max(peak, EvaluateEase(ease, i / 1000.0f, overshoot, period));
    return peak;
}

TEST(TweenEase, BackPullGrowsWithTheOvershoot) {
    // The classic 1.70158 pull overshoots by about 10 %.
    EXPECT_NEAR(Peak(TweenEase::OutBack, 1.0f), 1.0998f, 1e-3f);
    // The overshoot scales the classic pull and does not replace it: a pull of 1 itself would peak
    // near 1.037, not 1.1.
    EXPECT_GT(Peak(TweenEase::OutBack, 2.0f), Peak(TweenEase::OutBack, 1.0f) + 0.1f);
    // In-back dips below zero by the same amount.
    float dip = 0;
    for (int i = 0; i <= 1000; ++i)
        dip = std::min(dip, EvaluateEase(TweenEase::InBack, i / 1000.0f));
    EXPECT_NEAR(dip, -0.0998f, 1e-3f);
    // Without pull the back curve is the plain cubic.
    EXPECT_FLOAT_EQ(EvaluateEase(TweenEase::OutBack, 0.3f, 0.0f), EvaluateEase(TweenEase::OutCubic, 0.3f));
}

TEST(TweenEase, ElasticUsesOvershootAsAmplitudeAndThePeriod) {
    // With amplitude 1 the out-elastic first reaches the end value a quarter period in.
    for (float period : {0.3f, 0.6f}) {
        // The crossing lies at 0.075 for a period of 0.3 and at 0.15 for 0.6. The second probe,
        // 0.02 later, must be above 1, so the curve passes the end value and does not just settle
        // on it.
        EXPECT_NEAR(EvaluateEase(TweenEase::OutElastic, period / 4, 1.0f, period), 1.0f, 1e-5f) << period;
        EXPECT_GT(EvaluateEase(TweenEase::OutElastic, period / 4 + 0.02f, 1.0f, period), 1.0f) << period;
    }
    EXPECT_GT(Peak(TweenEase::OutElastic, 2.0f), Peak(TweenEase::OutElastic, 1.0f) + 0.05f);
    // An amplitude below 1 could not reach the end: it counts as 1.
    EXPECT_FLOAT_EQ(Peak(TweenEase::OutElastic, 0.5f), Peak(TweenEase::OutElastic, 1.0f));
}

TEST(TweenEase, ShakeSwingsOutAndBackToRest) {
    // Each pair is a time and the value due then.
    const float expected[][2] = {{0.0f, 0.0f}, {0.25f, 1.0f}, {0.5f, 0.0f}, {0.75f, -1.0f}, {1.0f, 0.0f}};
    for (const auto& point : expected) {
        EXPECT_NEAR(EvaluateEase(TweenEase::Shake, point[0]), point[1], 1e-5f) << point[0];
    }
}

}  // namespace
}  // namespace sw::platform
