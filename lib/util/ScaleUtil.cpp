/*
 * Computes stretched scales whose product of axes stays constant, and applies them to transforms
 * or hands them to tweens as targets. Two helpers hold all the setting arithmetic: SetSingle for
 * one axis and SetPair for two. The public functions turn a StretchAxis into indices, and the
 * multiplying forms first work out an absolute value and then use the same helpers. Transform
 * overloads read the local scale, run the matching value overload and write the result back. No
 * state is kept between calls.
 */
#include "lib/util/ScaleUtil.h"

#include <cmath>

#include "tween/TweenExt.h"

namespace sw::lib {
namespace {

using platform::Transform;
using platform::Vec3;

// The time the tweens start with; every caller sets its own.
constexpr float TWEEN_TIME = 1.0f;

// The quantity each stretch preserves. It is taken from the old scale, before any axis is
// replaced.
float Volume(const Vec3& s) {
    return s.x * s.y * s.z;
}

// Axis `axis` (0..2) becomes v; the two others share the compensation.
Vec3 SetSingle(const Vec3& scale, int axis, float v) {
    // Written as a negated test so that NaN is turned away along with zero and negative values.
    if (!(v > 0)) return scale;
    // The two other axes multiply to volume / v, so each gets its square root. They come out equal
    // even if they differed before: (1, 4, 2) with x set to 2 has volume 8, sqrt(8 / 2) = 2,
    // giving (2, 2, 2).
    const float other = std::sqrt(Volume(scale) / v);
    Vec3 result{other, other, other};
    result[axis] = v;
    return result;
}

// Axis `first` becomes v, `second` alone compensates, the third stays.
Vec3 SetPair(const Vec3& scale, int first, int second, float v) {
    if (!(v > 0)) return scale;
    // The indices 0, 1 and 2 add up to 3, so subtracting two leaves the remaining one: for XZ, 3 -
    // 0 - 2 = 1, which is y.
    const int third = 3 - first - second;
    Vec3 result = scale;
    result[first] = v;
    // Uses the old volume and the untouched third axis, which must not be zero. For (2, 3, 4) with
    // x set to 4 and y compensating: 24 / 4 / 4 = 1.5, giving (4, 1.5, 4), again 24.
    result[second] = Volume(scale) / v / scale[third];
    return result;
}

// Indices of the stretched and the compensating axis. The default -1 means the axis was not a
// pair, and callers test first for it before indexing.
struct Pair {
    int first = -1;
    int second = -1;
};

// Order matters: XY and YX name the same two axes but swap which one is set and which one gives
// way.
Pair PairOf(StretchAxis axis) {
    switch (axis) {
        case StretchAxis::XY:
            return {0, 1};
        case StretchAxis::YX:
            return {1, 0};
        case StretchAxis::XZ:
            return {0, 2};
        case StretchAxis::ZX:
            return {2, 0};
        case StretchAxis::YZ:
            return {1, 2};
        case StretchAxis::ZY:
            return {2, 1};
        default:
            return {};
    }
}

// 0..2 for X, Y, Z; -1 for the others.
int SingleOf(StretchAxis axis) {
    switch (axis) {
        case StretchAxis::X:
            return 0;
        case StretchAxis::Y:
            return 1;
        case StretchAxis::Z:
            return 2;
        default:
            return -1;
    }
}

// Shared read, change and write of the local scale. The write happens even when op returns the
// scale unchanged.
template <typename Op>
void OnLocalScale(Transform& t, Op op) {
    t.SetLocalScale(op(t.LocalScale()));
}

}  // namespace

// ---- Single axes

Vec3 ScaleUtil::StretchToX(const Vec3& scale, float input) {
    return SetSingle(scale, 0, input);
}
Vec3 ScaleUtil::StretchToY(const Vec3& scale, float input) {
    return SetSingle(scale, 1, input);
}
Vec3 ScaleUtil::StretchToZ(const Vec3& scale, float input) {
    return SetSingle(scale, 2, input);
}
void ScaleUtil::StretchToX(Transform& t, float axisValue) {
    // The lambda passes a Vec3, so this picks the value overload rather than calling itself. The
    // other transform overloads rely on the same resolution.
    OnLocalScale(t, [&](const Vec3& s) { return StretchToX(s, axisValue); });
}
void ScaleUtil::StretchToY(Transform& t, float axisValue) {
    OnLocalScale(t, [&](const Vec3& s) { return StretchToY(s, axisValue); });
}
void ScaleUtil::StretchToZ(Transform& t, float axisValue) {
    OnLocalScale(t, [&](const Vec3& s) { return StretchToZ(s, axisValue); });
}

Vec3 ScaleUtil::StretchTo3D(const Vec3& scale, float axisInput, StretchAxis byAxis) {
    const int axis = SingleOf(byAxis);
    // The test comes before SetSingle because -1 would index outside the vector.
    return axis < 0 ? scale : SetSingle(scale, axis, axisInput);
}
void ScaleUtil::StretchTo3D(Transform& t, float axisInput, StretchAxis byAxis) {
    OnLocalScale(t, [&](const Vec3& s) { return StretchTo3D(s, axisInput, byAxis); });
}

// ---- Pairs

Vec3 ScaleUtil::StretchToXY(const Vec3& scale, float value) {
    return SetPair(scale, 0, 1, value);
}
// With (2, 3, 4) and value 6, y becomes 6 and x becomes 24 / 6 / 4 = 1, where StretchToXY would
// give x = 6 and y = 1.
Vec3 ScaleUtil::StretchToYX(const Vec3& scale, float value) {
    return SetPair(scale, 1, 0, value);
}
Vec3 ScaleUtil::StretchToXZ(const Vec3& scale, float value) {
    return SetPair(scale, 0, 2, value);
}
Vec3 ScaleUtil::StretchToZX(const Vec3& scale, float value) {
    return SetPair(scale, 2, 0, value);
}
Vec3 ScaleUtil::StretchToYZ(const Vec3& scale, float value) {
    return SetPair(scale, 1, 2, value);
}
Vec3 ScaleUtil::StretchToZY(const Vec3& scale, float value) {
    return SetPair(scale, 2, 1, value);
}
void ScaleUtil::StretchToXY(Transform& t, float value) {
    OnLocalScale(t, [&](const Vec3& s) { return StretchToXY(s, value); });
}
void ScaleUtil::StretchToYX(Transform& t, float value) {
    OnLocalScale(t, [&](const Vec3& s) { return StretchToYX(s, value); });
}
void ScaleUtil::StretchToXZ(Transform& t, float value) {
    OnLocalScale(t, [&](const Vec3& s) { return StretchToXZ(s, value); });
}
void ScaleUtil::StretchToZX(Transform& t, float value) {
    OnLocalScale(t, [&](const Vec3& s) { return StretchToZX(s, value); });
}
void ScaleUtil::StretchToYZ(Transform& t, float value) {
    OnLocalScale(t, [&](const Vec3& s) { return StretchToYZ(s, value); });
}
void ScaleUtil::StretchToZY(Transform& t, float value) {
    OnLocalScale(t, [&](const Vec3& s) { return StretchToZY(s, value); });
}

Vec3 ScaleUtil::StretchTo2D(const Vec3& scale, float axisInput, StretchAxis axis) {
    const Pair pair = PairOf(axis);
    // Single axes, NONE and D2 all arrive here as -1 and return the input scale.
    return pair.first < 0 ? scale : SetPair(scale, pair.first, pair.second, axisInput);
}
void ScaleUtil::StretchTo2D(Transform& t, float axisInput, StretchAxis axis) {
    OnLocalScale(t, [&](const Vec3& s) { return StretchTo2D(s, axisInput, axis); });
}

// ---- Multiplied

Vec3 ScaleUtil::StretchBy3D(const Vec3& scale, float multiFactor, StretchAxis byAxis) {
    const int axis = SingleOf(byAxis);
    // The factor acts on the axis's present length, so 1 keeps that axis but still evens out the
    // other two. A factor of zero or less on a positive scale gives a target SetSingle rejects,
    // leaving the scale as it was.
    return axis < 0 ? scale : SetSingle(scale, axis, scale[axis] * multiFactor);
}
Vec3 ScaleUtil::StretchBy2D(const Vec3& scale, float multiFactor, StretchAxis axis) {
    const Pair pair = PairOf(axis);
    // Only the first axis is multiplied: (2, 3, 4) by 2 on XY sets x to 4, and y drops to 1.5.
    // Here a factor of 1 changes nothing beyond rounding.
    return pair.first < 0 ? scale : SetPair(scale, pair.first, pair.second, scale[pair.first] * multiFactor);
}
// Works from the transform's current scale, so repeated calls compound: two calls with factor 2 on
// X make x four times as long.
void ScaleUtil::StretchBy3D(Transform& t, float multiFactor, StretchAxis byAxis) {
    OnLocalScale(t, [&](const Vec3& s) { return StretchBy3D(s, multiFactor, byAxis); });
}
void ScaleUtil::StretchBy2D(Transform& t, float multiFactor, StretchAxis axis) {
    OnLocalScale(t, [&](const Vec3& s) { return StretchBy2D(s, multiFactor, axis); });
}

Vec3 ScaleUtil::StretchByX(const Vec3& scale, float multiFactor) {
    return StretchBy3D(scale, multiFactor, StretchAxis::X);
}
Vec3 ScaleUtil::StretchByY(const Vec3& scale, float multiFactor) {
    return StretchBy3D(scale, multiFactor, StretchAxis::Y);
}
Vec3 ScaleUtil::StretchByZ(const Vec3& scale, float multiFactor) {
    return StretchBy3D(scale, multiFactor, StretchAxis::Z);
}
Vec3 ScaleUtil::StretchByXY(const Vec3& scale, float factor) {
    return StretchBy2D(scale, factor, StretchAxis::XY);
}
Vec3 ScaleUtil::StretchByYX(const Vec3& scale, float factor) {
    return StretchBy2D(scale, factor, StretchAxis::YX);
}
Vec3 ScaleUtil::StretchByXZ(const Vec3& scale, float factor) {
    return StretchBy2D(scale, factor, StretchAxis::XZ);
}
Vec3 ScaleUtil::StretchByZX(const Vec3& scale, float factor) {
    return StretchBy2D(scale, factor, StretchAxis::ZX);
}
Vec3 ScaleUtil::StretchByYZ(const Vec3& scale, float factor) {
    return StretchBy2D(scale, factor, StretchAxis::YZ);
}
// For (2, 3, 4) and factor 2, z becomes 8 and y becomes 24 / 8 / 2 = 1.5, while x stays 2.
Vec3 ScaleUtil::StretchByZY(const Vec3& scale, float factor) {
    return StretchBy2D(scale, factor, StretchAxis::ZY);
}
void ScaleUtil::StretchByX(Transform& t, float multiFactor) {
    StretchBy3D(t, multiFactor, StretchAxis::X);
}
void ScaleUtil::StretchByY(Transform& t, float multiFactor) {
    StretchBy3D(t, multiFactor, StretchAxis::Y);
}
void ScaleUtil::StretchByZ(Transform& t, float multiFactor) {
    StretchBy3D(t, multiFactor, StretchAxis::Z);
}
void ScaleUtil::StretchByXY(Transform& t, float factor) {
    StretchBy2D(t, factor, StretchAxis::XY);
}
void ScaleUtil::StretchByYX(Transform& t, float factor) {
    StretchBy2D(t, factor, StretchAxis::YX);
}
void ScaleUtil::StretchByXZ(Transform& t, float factor) {
    StretchBy2D(t, factor, StretchAxis::XZ);
}
void ScaleUtil::StretchByZX(Transform& t, float factor) {
    StretchBy2D(t, factor, StretchAxis::ZX);
}
void ScaleUtil::StretchByYZ(Transform& t, float factor) {
    StretchBy2D(t, factor, StretchAxis::YZ);
}
void ScaleUtil::StretchByZY(Transform& t, float factor) {
    StretchBy2D(t, factor, StretchAxis::ZY);
}

// Gives the compensating length alone, without building a scale. For (2, 3, 4) and value 4, c is
// 6: locking Z gives 6 / 4 = 1.5, as in SetPair, and no lock gives sqrt(6), as in SetSingle.
// Unlike the setters it does not test value, so the caller must pass a positive one. A pair passed
// as the lock counts as no lock.
float ScaleUtil::StretchTo(const Vec3& scale, float value, StretchAxis lockAxis) {
    const float c = Volume(scale) / value;
    const int lock = SingleOf(lockAxis);
    return lock < 0 ? std::sqrt(c) : c / scale[lock];
}

// ---- Tweens

platform::TweenDescriptor& ScaleUtil::TweenStretchBy(Transform& t, const Vec3& orgScale, float factor,
                                                     StretchAxis axis) {
    // D2 is not above 4, so Is2D sends it to the 3D form, which returns the scale unchanged.
    // Volume is preserved for this target; nothing here enforces it for the steps in between.
    const Vec3 target =
        Is2D(axis) ? StretchBy2D(orgScale, factor, axis) : StretchBy3D(orgScale, factor, axis);
    return tween::TweenExt::TweenScale(t, target, TWEEN_TIME);
}

platform::TweenDescriptor& ScaleUtil::TweenStretchTo(Transform& t, float axisValue, StretchAxis axis) {
    // Read once, when the tween is made. If another tween is still changing the scale, the target
    // is based on its value at this moment.
    const Vec3& current = t.LocalScale();
    const Vec3 target =
        Is2D(axis) ? StretchTo2D(current, axisValue, axis) : StretchTo3D(current, axisValue, axis);
    return tween::TweenExt::TweenScale(t, target, TWEEN_TIME);
}

}  // namespace sw::lib
