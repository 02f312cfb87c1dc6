#include "platform/core/Math.h"

#include <cmath>

namespace sw::platform {
namespace {

float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    // fmod of a value just below 0 can round to exactly 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Quat QuatFromEuler(const Vec3& degrees) {
    const Vec3 r = glm::radians(degrees);
    const Quat qx = glm::angleAxis(r.x, VEC3_RIGHT);
    const Quat qy = glm::angleAxis(r.y, VEC3_UP);
    const Quat qz = glm::angleAxis(r.z, VEC3_FORWARD);
    return qy * qx * qz;
}

Vec3 EulerFromQuat(const Quat& rotation) {
    // With R = Ry * Rx * Rz: R[row 1][col 2] = -sin x, R[0][2] = cos x sin y, R[2][2] = cos x cos y,
    // R[1][0] = cos x sin z, R[1][1] = cos x cos z. glm matrices are column-major: m[col][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const float sinX = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = 0;
    float z = 0;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: only y - z (or y + z) is defined; put it all in y.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    if (glm::dot(forward, forward) < 1e-12f) return Quat(1, 0, 0, 0);
    const Vec3 z = glm::normalize(forward);
    Vec3 x = glm::cross(up, z);
    if (glm::dot(x, x) < 1e-12f) {
        // Forward parallel to up: any perpendicular right axis will do; pick one deterministically.
        x = glm::cross(std::abs(z.y) < 0.9f ? VEC3_UP : VEC3_FORWARD, z);
    }
    x = glm::normalize(x);
    const Vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    if (glm::dot(axis, axis) < 1e-12f) return Quat(1, 0, 0, 0);
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

}  // namespace sw::platform
