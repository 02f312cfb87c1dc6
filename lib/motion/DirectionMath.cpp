#include "lib/motion/DirectionMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sw::lib {

using platform::Vec3;

Vec3 RandomUnitVector(std::mt19937& random) {
    // Uniform height and uniform longitude give a uniform point on the sphere (Archimedes).
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    const float z = unit(random);
    const float angle = unit(random) * std::numbers::pi_v<float>;
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {ring * std::cos(angle), ring * std::sin(angle), z};
}

Vec3 SlerpUnit(const Vec3& from, const Vec3& to, float t) {
    const float cosAngle = std::clamp(glm::dot(from, to), -1.0f, 1.0f);
    const float angle = std::acos(cosAngle);
    if (angle < 1e-4f) return glm::normalize(from + (to - from) * t);
    if (std::numbers::pi_v<float> - angle < 1e-4f) {
        // Any axis at right angles will do; the helper only has to be off the line of `from`.
        const Vec3 helper = std::fabs(from.x) < 0.9f ? platform::VEC3_RIGHT : platform::VEC3_UP;
        const Vec3 axis = glm::normalize(glm::cross(from, helper));
        return glm::normalize(glm::angleAxis(angle * t, axis) * from);
    }
    const float sinAngle = std::sin(angle);
    const Vec3 mixed = (std::sin((1 - t) * angle) * from + std::sin(t * angle) * to) / sinAngle;
    return glm::normalize(mixed);
}

}  // namespace sw::lib
