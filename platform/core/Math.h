#pragma once
// Vector types and the engine's rotation conventions.
//
// Coordinates are left-handed: +X right, +Y up, +Z forward. A rotation's forward is its +Z axis.
// Euler angles are in degrees and apply Z first, then X, then Y (q = qY * qX * qZ). The rotation
// matrices are the usual ones, so a positive turn about +Y takes +Z toward +X.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sw::platform {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Linear RGBA in 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Vec3 VEC3_RIGHT{1, 0, 0};
inline constexpr Vec3 VEC3_UP{0, 1, 0};
inline constexpr Vec3 VEC3_FORWARD{0, 0, 1};

// Rotation from Euler angles in degrees, Z then X then Y.
[[nodiscard]] Quat QuatFromEuler(const Vec3& degrees);
// Euler angles in degrees, each in [0, 360), of a rotation; the inverse of QuatFromEuler.
[[nodiscard]] Vec3 EulerFromQuat(const Quat& rotation);
// Rotation whose +Z points along forward and whose +Y is as close to up as forward allows.
// A zero forward gives the identity.
[[nodiscard]] Quat LookRotation(const Vec3& forward, const Vec3& up = VEC3_UP);
// Rotation of `degrees` about `axis` (normalised here; a zero axis gives the identity).
[[nodiscard]] Quat AngleAxis(float degrees, const Vec3& axis);

}  // namespace sw::platform
