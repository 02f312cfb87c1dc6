/*
 * Forwards curve evaluation to EaseAt and looks up an ease's name in a table.
 */
#include "platform/tween_engine/TweenEase.h"

#include <iterator>

#include "platform/tween_engine/TweenEaseCurves.h"

namespace sw::platform {

float EvaluateEase(TweenEase ease, float t, float overshoot, float period) {
    return EaseAt(ease, t, overshoot, period);
}

const char* TweenEaseName(TweenEase ease) {
    // The names stand in the order of the enumerators, so a new ease needs its name at the same
    // place.
    static constexpr const char* NAMES[] = {
        "Linear",    "InSine",     "OutSine",      "InOutSine",   "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",     "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",       "OutExpo",     "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InBounce",   "OutBounce",    "InOutBounce", "InBack",    "OutBack",    "InOutBack",
        "InElastic", "OutElastic", "InOutElastic", "Shake"};
    // An index past the table yields "?" instead of a read beyond it.
    const auto index = static_cast<unsigned>(ease);
    return index < std::size(NAMES) ? NAMES[index] : "?";
}

}  // namespace sw::platform
