#pragma once
// The ease curves of the tweening engine: map a tween's progress t in [0, 1] to the share of the
// way from its start value to its end value. Most curves run from 0 to 1; back and elastic
// overshoot, and the shake curve swings out and back and ends where it began.

#include <cstdint>

namespace sw::platform {

enum class TweenEase : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBounce,
    OutBounce,
    InOutBounce,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    // 0 at the start, +1 at a quarter, -1 at three quarters, 0 at the end.
    Shake,
};

inline constexpr float TWEEN_DEFAULT_OVERSHOOT = 1.0f;
inline constexpr float TWEEN_DEFAULT_PERIOD = 0.3f;
// The back eases pull back by this much times the overshoot.
inline constexpr float BACK_PULL = 1.70158f;

// `overshoot` scales the back eases' pull and is the elastic eases' amplitude (below 1 counts as
// 1); `period` is the elastic eases' period in units of t.
[[nodiscard]] float EvaluateEase(TweenEase ease, float t, float overshoot = TWEEN_DEFAULT_OVERSHOOT,
                                 float period = TWEEN_DEFAULT_PERIOD);

[[nodiscard]] const char* TweenEaseName(TweenEase ease);

}  // namespace sw::platform
