#pragma once
// Volume-preserving squash and stretch: one axis of a scale is set (or multiplied) and the others
// change so that x * y * z stays what it was. A single axis shares the compensation equally
// between the other two; a pair (XY: stretch x, only y compensates) leaves its third axis alone.
//
// Every operation comes on a scale value (returning the new scale) and on a transform (changing
// its local scale). Scales are expected positive; a target value <= 0, or an axis that does not
// fit the form, leaves the scale as it is.

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/scene/FieldCodec.h"
#include "platform/tween_engine/TweenDescriptor.h"

namespace sw::lib {

// Which axis a stretch sets. Single axes are X, Y, Z; the pairs name the stretched axis first and
// the one that alone compensates second. NONE and D2 stretch nothing.
enum class StretchAxis : std::int32_t {
    NONE = 0,
    X = 1,
    Y = 2,
    Z = 3,
    D2 = 4,
    XY = 5,
    YX = 6,
    XZ = 7,
    ZX = 8,
    YZ = 9,
    ZY = 10,
};

class ScaleUtil {
  public:
    using Vec3 = platform::Vec3;
    using Transform = platform::Transform;
    using TweenDescriptor = platform::TweenDescriptor;

    ScaleUtil() = delete;

    [[nodiscard]] static bool Is2D(StretchAxis axis) { return static_cast<std::int32_t>(axis) > 4; }

    // ---- Set one axis, the other two compensating equally
    [[nodiscard]] static Vec3 StretchToX(const Vec3& scale, float input);
    [[nodiscard]] static Vec3 StretchToY(const Vec3& scale, float input);
    [[nodiscard]] static Vec3 StretchToZ(const Vec3& scale, float input);
    static void StretchToX(Transform& t, float axisValue);
    static void StretchToY(Transform& t, float axisValue);
    static void StretchToZ(Transform& t, float axisValue);
    // X, Y or Z; any other axis leaves the scale unchanged.
    [[nodiscard]] static Vec3 StretchTo3D(const Vec3& scale, float axisInput, StretchAxis byAxis);
    static void StretchTo3D(Transform& t, float axisInput, StretchAxis byAxis);

    // ---- Set the first axis of a pair, the second alone compensating
    [[nodiscard]] static Vec3 StretchToXY(const Vec3& scale, float value);
    [[nodiscard]] static Vec3 StretchToYX(const Vec3& scale, float value);
    [[nodiscard]] static Vec3 StretchToXZ(const Vec3& scale, float value);
    [[nodiscard]] static Vec3 StretchToZX(const Vec3& scale, float value);
    [[nodiscard]] static Vec3 StretchToYZ(const Vec3& scale, float value);
    [[nodiscard]] static Vec3 StretchToZY(const Vec3& scale, float value);
    static void StretchToXY(Transform& t, float value);
    static void StretchToYX(Transform& t, float value);
    static void StretchToXZ(Transform& t, float value);
    static void StretchToZX(Transform& t, float value);
    static void StretchToYZ(Transform& t, float value);
    static void StretchToZY(Transform& t, float value);
    // A pair axis only; any other leaves the scale unchanged.
    [[nodiscard]] static Vec3 StretchTo2D(const Vec3& scale, float axisInput, StretchAxis axis);
    static void StretchTo2D(Transform& t, float axisInput, StretchAxis axis);

    // ---- Multiply the stretched axis (a pair's first) by a factor, then set as above
    [[nodiscard]] static Vec3 StretchByX(const Vec3& scale, float multiFactor);
    [[nodiscard]] static Vec3 StretchByY(const Vec3& scale, float multiFactor);
    [[nodiscard]] static Vec3 StretchByZ(const Vec3& scale, float multiFactor);
    [[nodiscard]] static Vec3 StretchByXY(const Vec3& scale, float factor);
    [[nodiscard]] static Vec3 StretchByYX(const Vec3& scale, float factor);
    [[nodiscard]] static Vec3 StretchByXZ(const Vec3& scale, float factor);
    [[nodiscard]] static Vec3 StretchByZX(const Vec3& scale, float factor);
    [[nodiscard]] static Vec3 StretchByYZ(const Vec3& scale, float factor);
    [[nodiscard]] static Vec3 StretchByZY(const Vec3& scale, float factor);
    static void StretchByX(Transform& t, float multiFactor);
    static void StretchByY(Transform& t, float multiFactor);
    static void StretchByZ(Transform& t, float multiFactor);
    static void StretchByXY(Transform& t, float factor);
    static void StretchByYX(Transform& t, float factor);
    static void StretchByXZ(Transform& t, float factor);
    static void StretchByZX(Transform& t, float factor);
    static void StretchByYZ(Transform& t, float factor);
    static void StretchByZY(Transform& t, float factor);
    [[nodiscard]] static Vec3 StretchBy3D(const Vec3& scale, float multiFactor, StretchAxis byAxis);
    [[nodiscard]] static Vec3 StretchBy2D(const Vec3& scale, float multiFactor, StretchAxis axis);
    static void StretchBy3D(Transform& t, float multiFactor, StretchAxis byAxis);
    static void StretchBy2D(Transform& t, float multiFactor, StretchAxis axis);

    // What a compensating axis becomes when the stretched one is set to `value` (> 0): with
    // c = volume / value, c / scale[lockAxis] for X, Y or Z (a pair whose third axis is the lock),
    // else sqrt(c) (a single axis).
    [[nodiscard]] static float StretchTo(const Vec3& scale, float value, StretchAxis lockAxis);

    // ---- Tweens of the local scale (1 s; callers set their own duration)
    // To the stretch of `orgScale` by `factor`: from the given scale, not the current one, so
    // repeated calls do not add up. NONE and D2 tween to orgScale itself.
    static TweenDescriptor& TweenStretchBy(Transform& t, const Vec3& orgScale, float factor,
                                           StretchAxis axis);
    // To the current local scale with the axis set to `axisValue` (NONE and D2: the current scale).
    static TweenDescriptor& TweenStretchTo(Transform& t, float axisValue, StretchAxis axis);
};

}  // namespace sw::lib

template <>
struct sw::platform::EnumNames<sw::lib::StretchAxis> {
    using A = sw::lib::StretchAxis;
    static constexpr std::pair<A, std::string_view> values[] = {
        {A::NONE, "NONE"}, {A::X, "X"},   {A::Y, "Y"},   {A::Z, "Z"},   {A::D2, "D2"}, {A::XY, "XY"},
        {A::YX, "YX"},     {A::XZ, "XZ"}, {A::ZX, "ZX"}, {A::YZ, "YZ"}, {A::ZY, "ZY"},
    };
};
