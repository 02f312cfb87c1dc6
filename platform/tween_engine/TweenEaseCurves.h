/*
 * Turns progress into an eased value through one switch, EaseAt, which hands the power, bounce and
 * elastic families to helpers and works out the rest in place. Nothing is stored between calls, so
 * a result depends on the arguments alone. The in-out curves written as two halves meet at 0.5 in
 * the middle, and a change to one half must keep that value.
 */
#pragma once
// The ease curves written out where they are used: the engine's pass evaluates them in its own
// loop, without a call for each tween, and EvaluateEase (TweenEase.h) is the same code behind a
// call for everyone else, so that both give the same values to the last bit.

#include <cmath>
#include <numbers>

#include "platform/tween_engine/TweenEase.h"

namespace sw::platform {
namespace ease_curves {

constexpr float PI = std::numbers::pi_v<float>;

inline float Pow(float base, int exponent) {
    float result = 1.0f;
    for (int i = 0; i < exponent; ++i)
        result *= base;
    return result;
}

inline float InPower(float t, int n) {
    return Pow(t, n);
}
inline float OutPower(float t, int n) {
    return 1.0f - Pow(1.0f - t, n);
}
inline float InOutPower(float t, int n) {
    // The factor 2^(n - 1) brings the first half to 0.5 at the middle: for n = 3, t = 0.25 gives 4
    // * 0.015625 = 0.0625.
    return t < 0.5f ? Pow(2.0f, n - 1) * Pow(t, n) : 1.0f - Pow(-2.0f * t + 2.0f, n) / 2.0f;
}

inline float OutBounce(float t) {
    // 7.5625 is 2.75 squared, so the first parabola reaches 1 at t = 1 / 2.75. The later arcs are
    // the same parabola moved sideways and lifted to meet their neighbours at 1; changing one
    // constant alone opens a jump.
    constexpr float n1 = 7.5625f;
    constexpr float d1 = 2.75f;
    if (t < 1.0f / d1) return n1 * t * t;
    if (t < 2.0f / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

// Amplitude and phase shift of the elastic eases: an amplitude below 1 could not reach the end
// value, so it is raised to 1.
struct Elastic {
    float amplitude;
    float shift;
};
// The shift makes amplitude times the sine of its angle equal 1, so OutElastic's wave leaves from
// 0 and InElastic's arrives at 1. With a period of 0.3, overshoot 1 gives 0.075 and overshoot 2
// gives 0.025.
inline Elastic ElasticShape(float overshoot, float period) {
    if (overshoot < 1.0f) return {1.0f, period / 4.0f};
    return {overshoot, period / (2.0f * PI) * std::asin(1.0f / overshoot)};
}

inline float InElastic(float t, float overshoot, float period) {
    // At t = 0 the wave's factor is still 2^-10, so the ends are returned exactly, before anything
    // is divided by the period.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const Elastic e = ElasticShape(overshoot, period);
    const float u = t - 1.0f;
    return -(e.amplitude * std::exp2(10.0f * u) * std::sin((u - e.shift) * 2.0f * PI / period));
}

inline float OutElastic(float t, float overshoot, float period) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const Elastic e = ElasticShape(overshoot, period);
    return e.amplitude * std::exp2(-10.0f * t) * std::sin((t - e.shift) * 2.0f * PI / period) + 1.0f;
}

inline float InOutElastic(float t, float overshoot, float period) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const Elastic e = ElasticShape(overshoot, period);
    const float u = 2.0f * t - 1.0f;
    const float wave = std::sin((u - e.shift) * 2.0f * PI / period);
    if (u < 0.0f) return -0.5f * e.amplitude * std::exp2(10.0f * u) * wave;
    return 0.5f * e.amplitude * std::exp2(-10.0f * u) * wave + 1.0f;
}

}  // namespace ease_curves

// t is not clamped for every curve: Linear hands 1.2 straight back, while the elastic eases hold 1
// from t = 1 on.
[[gnu::always_inline]] inline float EaseAt(TweenEase ease, float t, float overshoot, float period) {
    using namespace ease_curves;
    switch (ease) {
        case TweenEase::Linear:
            return t;
        case TweenEase::InSine:
            return 1.0f - std::cos(t * PI / 2.0f);
        case TweenEase::OutSine:
            return std::sin(t * PI / 2.0f);
        case TweenEase::InOutSine:
            return -(std::cos(PI * t) - 1.0f) / 2.0f;
        case TweenEase::InQuad:
            return InPower(t, 2);
        case TweenEase::OutQuad:
            return OutPower(t, 2);
        case TweenEase::InOutQuad:
            return InOutPower(t, 2);
        case TweenEase::InCubic:
            return InPower(t, 3);
        case TweenEase::OutCubic:
            return OutPower(t, 3);
        case TweenEase::InOutCubic:
            return InOutPower(t, 3);
        case TweenEase::InQuart:
            return InPower(t, 4);
        case TweenEase::OutQuart:
            return OutPower(t, 4);
        case TweenEase::InOutQuart:
            return InOutPower(t, 4);
        case TweenEase::InQuint:
            return InPower(t, 5);
        case TweenEase::OutQuint:
            return OutPower(t, 5);
        case TweenEase::InOutQuint:
            return InOutPower(t, 5);
        case TweenEase::InExpo:
            // 2^-10 is not 0, so the start is set by hand; at t = 1 the power is 2^0 = 1 by
            // itself.
            return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f);
        case TweenEase::OutExpo:
            return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
        case TweenEase::InOutExpo:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
        case TweenEase::InCirc:
            // A t a hair above 1 would make the root's argument negative and the result NaN; fmax
            // holds it at 0.
            return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - t * t));
        case TweenEase::OutCirc:
            return std::sqrt(std::fmax(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f)));
        case TweenEase::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(std::fmax(0.0f, 1.0f - 4.0f * t * t))) / 2.0f
                            : (std::sqrt(std::fmax(0.0f, 1.0f - Pow(-2.0f * t + 2.0f, 2))) + 1.0f) / 2.0f;
        case TweenEase::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case TweenEase::OutBounce:
            return OutBounce(t);
        case TweenEase::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
        case TweenEase::InBack: {
            // For t = 0.5 and overshoot 1, 0.25 * (2.70158 * 0.5 - 1.70158) is about -0.088, below
            // the start; an overshoot of 0 leaves plain t cubed.
            const float s = BACK_PULL * overshoot;
            return t * t * ((s + 1.0f) * t - s);
        }
        case TweenEase::OutBack: {
            const float s = BACK_PULL * overshoot;
            const float u = t - 1.0f;
            return 1.0f + u * u * ((s + 1.0f) * u + s);
        }
        case TweenEase::InOutBack: {
            // Each half is drawn at half height, so the pull is raised by 1.525: at overshoot 1
            // the dip stays about 0.1, as in InBack.
            const float s = BACK_PULL * overshoot * 1.525f;
            const float u = 2.0f * t;
            if (u < 1.0f) return u * u * ((s + 1.0f) * u - s) / 2.0f;
            const float v = u - 2.0f;
            return (v * v * ((s + 1.0f) * v + s) + 2.0f) / 2.0f;
        }
        case TweenEase::InElastic:
            return InElastic(t, overshoot, period);
        case TweenEase::OutElastic:
            return OutElastic(t, overshoot, period);
        case TweenEase::InOutElastic:
            return InOutElastic(t, overshoot, period);
        case TweenEase::Shake:
            return std::sin(2.0f * PI * t);
    }
    // Each enumerator returns above, so only a value outside the enum gets here, and it is eased
    // as Linear.
    return t;
}

}  // namespace sw::platform
