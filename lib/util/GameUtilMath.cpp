// GameUtil: vectors, ranges, comparisons, rotation smoothing and colour.

#include <algorithm>
#include <cmath>
#include <limits>

#include "lib/util/GameUtil.h"
#include "platform/core/FrameTime.h"
#include "platform/tween_engine/SmoothStep.h"

namespace sw::lib {
namespace {

// Compared with a squared length, so the shortest vector that counts as non-zero is about 3.2e-8
// long.
constexpr float ZERO_MAGNITUDE = 1e-15f;
// Directions count as the same within this squared distance.
constexpr float SAME_DIRECTION = 1e-10f;

// Neither vector is normalised here: (0, 0, 2) doesn't match a unit axis, although it points the
// same way.
bool SameDirection(const Vec3& a, const Vec3& b) {
    const Vec3 d = a - b;
    return glm::dot(d, d) < SAME_DIRECTION;
}

// The axis Rotate turns about for a given direction.
Vec3 AxisFor(const Vec3& direction) {
    using platform::VEC3_FORWARD;
    using platform::VEC3_RIGHT;
    using platform::VEC3_UP;
    if (SameDirection(direction, VEC3_FORWARD)) return VEC3_RIGHT;
    if (SameDirection(direction, -VEC3_FORWARD)) return -VEC3_RIGHT;
    if (SameDirection(direction, VEC3_UP)) return VEC3_FORWARD;
    if (SameDirection(direction, -VEC3_UP)) return -VEC3_FORWARD;
    if (SameDirection(direction, VEC3_RIGHT)) return VEC3_UP;
    if (SameDirection(direction, -VEC3_RIGHT)) return -VEC3_UP;
    // Oblique directions and axes that aren't of unit length end up here.
    return VEC3_RIGHT;
}

float Lerp01(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

// Equal ends would divide by zero, so they give 0. A reversed pair works: from 10 to 0, the value
// 7.5 gives -2.5 / -10 = 0.25.
float InverseLerp01(float a, float b, float value) {
    if (a == b) return 0;
    return std::clamp((value - a) / (b - a), 0.0f, 1.0f);
}

// Hue, saturation and value, each 0..1.
Vec3 ToHsv(const Color& c) {
    const float max = std::max({c.r, c.g, c.b});
    const float min = std::min({c.r, c.g, c.b});
    const float chroma = max - min;
    float hue = 0;
    // Greys have no chroma to divide by and keep hue 0.
    if (chroma > 0) {
        // The largest channel picks the third of the colour wheel, in sixths: red is centred on 0,
        // green on 2, blue on 4. Pure blue gives 4 / 6, about 0.667.
        if (max == c.r) {
            hue = (c.g - c.b) / chroma;
        } else if (max == c.g) {
            hue = 2 + (c.b - c.r) / chroma;
        } else {
            hue = 4 + (c.r - c.g) / chroma;
        }
        hue /= 6;
        // Reds that lean to blue come out negative: (1, 0, 0.5) gives -0.5 / 6, about -0.083,
        // which wraps to 0.917.
        if (hue < 0) hue += 1;
    }
    return {hue, max > 0 ? chroma / max : 0.0f, max};
}

Color FromHsv(const Vec3& hsv) {
    const float h = hsv.x * 6;
    const float v = hsv.z;
    const float chroma = v * hsv.y;
    // The middle channel above the minimum: it rises and falls between 0 and chroma across
    // neighbouring sectors. At h = 0.5 it is half the chroma.
    const float x = chroma * (1 - std::fabs(std::fmod(h, 2.0f) - 1));
    const float m = v - chroma;
    float r = 0, g = 0, b = 0;
    // The remainder brings hue 1 (h = 6) back to sector 0, the same red as hue 0.
    switch (static_cast<int>(h) % 6) {
        case 0:
            r = chroma, g = x;
            break;
        case 1:
            r = x, g = chroma;
            break;
        case 2:
            g = chroma, b = x;
            break;
        case 3:
            g = x, b = chroma;
            break;
        case 4:
            r = x, b = chroma;
            break;
        default:
            r = chroma, b = x;
            break;
    }
    // Adding m lifts the darkest channel from 0 to its real level and the brightest to v. Alpha is
    // not part of HSV and becomes 1.
    return {r + m, g + m, b + m, 1};
}

}  // namespace

bool GameUtil::NotZeroMagnitue(const Vec3& orgVec) {
    return glm::dot(orgVec, orgVec) > ZERO_MAGNITUDE;
}
bool GameUtil::NotZeroMagnitue(const Vec2& orgVec) {
    return glm::dot(orgVec, orgVec) > ZERO_MAGNITUDE;
}

// The amount is in degrees. The direction only selects an axis through AxisFor; the vector doesn't
// turn about the direction itself.
Vec3 GameUtil::Rotate(const Vec3& orgVec, const Vec3& direction, float amount) {
    return platform::AngleAxis(amount, AxisFor(direction)) * orgVec;
}
Vec3 GameUtil::Rotate90(const Vec3& orgVec, const Vec3& direction) {
    return Rotate(orgVec, direction, 90);
}

Vec3 GameUtil::SetX(Vec3 orgVec, float _x) {
    orgVec.x = _x;
    return orgVec;
}
Vec3 GameUtil::SetY(Vec3 orgVec, float _y) {
    orgVec.y = _y;
    return orgVec;
}
Vec3 GameUtil::SetZ(Vec3 orgVec, float _z) {
    orgVec.z = _z;
    return orgVec;
}

// Despite its name, percent runs from 0 to 1, and values outside that stop at the ends.
float GameUtil::Lerp(Vec2 range, float percent) {
    return Lerp01(range.x, range.y, percent);
}

float GameUtil::ClampLerp(Vec2 range, float ratio) {
    return Clamp(range, Lerp01(range.x, range.y, ratio));
}

// Input beyond the source range sticks to an end of the target: from 0..10 to 100..200, 2.5 gives
// 125 and 12 gives 200.
float GameUtil::Remap(Vec2 range, float input, Vec2 toRange) {
    return Clamp(toRange, Lerp01(toRange.x, toRange.y, InverseLerp01(range.x, range.y, input)));
}

float GameUtil::Clamp(Vec2 range, float input) {
    // Not std::clamp: it requires ordered bounds, and a reversed range is legal here.
    if (input < range.x) return range.x;
    if (input > range.y) return range.y;
    return input;
}

// The comparison is strict, so a tolerance of 0 is false even for equal values.
bool GameUtil::IsNear(float input, float compare, float torrence) {
    return std::fabs(input - compare) < torrence;
}

// The caller keeps deriv between calls, one for each smoothed rotation, because it carries the
// velocity into the next frame.
Quat GameUtil::SmoothDamp(const Quat& rot, const Quat& target, Vec4& deriv, float time, float maxSpeed) {
    const float dt = platform::Time::DeltaTime();
    // With no time elapsed the rotation comes back unchanged and deriv is left alone.
    if (dt < std::numeric_limits<float>::denorm_min()) return rot;
    // q and -q are the same rotation: smooth toward whichever is nearer, along the shorter arc.
    const Vec4 from{rot.x, rot.y, rot.z, rot.w};
    const Vec4 raw{target.x, target.y, target.z, target.w};
    const Vec4 to = glm::dot(from, raw) > 0 ? raw : -raw;
    Vec4 r;
    // The four components are smoothed as separate numbers, so maxSpeed limits quaternion
    // components, not degrees.
    for (int i = 0; i < 4; ++i)
        r[i] = platform::SmoothDampStep(from[i], to[i], deriv[i], time, maxSpeed, dt);
    // Separate steps leave the unit sphere; only a unit quaternion is a pure rotation.
    r = glm::normalize(r);
    // The velocity must stay tangent to the unit sphere, or it would drag the next step off it.
    deriv -= r * (glm::dot(deriv, r) / glm::dot(r, r));
    return Quat(r.w, r.x, r.y, r.z);  // w first
}

// Turns the hue by half a circle and keeps saturation and value, so red becomes cyan, while greys
// stay as they are. The result is opaque whatever alpha came in.
Color GameUtil::Negetive(const Color& color) {
    Vec3 hsv = ToHsv(color);
    hsv.x = std::fmod(hsv.x + 0.5f, 1.0f);
    return FromHsv(hsv);
}

}  // namespace sw::lib
