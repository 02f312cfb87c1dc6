#include "platform/render/Gradient.h"

#include <utility>

namespace sw::platform {
namespace {

// Indices of the keys just at or before and just at or after `time`, found by scanning so that
// the keys need not be sorted. -1 where no key lies on that side.
template <typename Key>
std::pair<int, int> Neighbours(const std::vector<Key>& keys, float time) {
    int before = -1;
    int after = -1;
    for (int i = 0; i < static_cast<int>(keys.size()); ++i) {
        const float t = keys[i].time;
        if (t <= time && (before < 0 || t > keys[before].time)) before = i;
        if (t >= time && (after < 0 || t < keys[after].time)) after = i;
    }
    return {before, after};
}

// Blends `value(key)` between the neighbours of `time`; flat beyond the end keys.
template <typename Key, typename Value, typename Get>
Value Sample(const std::vector<Key>& keys, float time, Value none, Get value) {
    if (keys.empty()) return none;
    auto [before, after] = Neighbours(keys, time);
    if (before < 0) return value(keys[after]);
    if (after < 0 || before == after) return value(keys[before]);
    const float span = keys[after].time - keys[before].time;
    const float f = span > 0 ? (time - keys[before].time) / span : 0.0f;
    return value(keys[before]) + (value(keys[after]) - value(keys[before])) * f;
}

}  // namespace

Color Gradient::Evaluate(float time) const {
    const Vec3 rgb = Sample(colorKeys, time, Vec3{1, 1, 1}, [](const GradientColorKey& k) {
        return Vec3{k.color.r, k.color.g, k.color.b};
    });
    const float alpha = Sample(alphaKeys, time, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return {rgb.x, rgb.y, rgb.z, alpha};
}

}  // namespace sw::platform
