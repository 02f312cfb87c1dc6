/*
 * Translates an ease family and a direction into the tweening engine's ease. Each public lookup
 * takes one column of the row that RowOf builds.
 */
#include "lib/motion/Ease.h"

namespace sw::lib {

using platform::TweenEase;

namespace {
struct EaseRow {
    TweenEase in, out, inOut;
};

// The switch has no default, so a value outside the enum drops to the final return, as does a new
// family until it gets its own case.
EaseRow RowOf(Ease ease) {
    switch (ease) {
        case Ease::Sine:
            return {TweenEase::InSine, TweenEase::OutSine, TweenEase::InOutSine};
        case Ease::Quad:
            return {TweenEase::InQuad, TweenEase::OutQuad, TweenEase::InOutQuad};
        case Ease::Cubic:
            return {TweenEase::InCubic, TweenEase::OutCubic, TweenEase::InOutCubic};
        case Ease::Quart:
            return {TweenEase::InQuart, TweenEase::OutQuart, TweenEase::InOutQuart};
        case Ease::Quint:
            return {TweenEase::InQuint, TweenEase::OutQuint, TweenEase::InOutQuint};
        case Ease::Expo:
            return {TweenEase::InExpo, TweenEase::OutExpo, TweenEase::InOutExpo};
        case Ease::Circ:
            return {TweenEase::InCirc, TweenEase::OutCirc, TweenEase::InOutCirc};
        case Ease::Bounce:
            return {TweenEase::InBounce, TweenEase::OutBounce, TweenEase::InOutBounce};
        case Ease::Back:
            return {TweenEase::InBack, TweenEase::OutBack, TweenEase::InOutBack};
        case Ease::Elastic:
            break;
    }
    // Elastic lands here too. The difference shows halfway through a ramp: linear gives 0.5 there,
    // where InSine gives about 0.29.
    return {TweenEase::Linear, TweenEase::Linear, TweenEase::Linear};
}
}  // namespace

TweenEase EaseType::In(Ease ease) {
    return RowOf(ease).in;
}

TweenEase EaseType::Out(Ease ease) {
    return RowOf(ease).out;
}

TweenEase EaseType::InOut(Ease ease) {
    return RowOf(ease).inOut;
}

}  // namespace sw::lib
