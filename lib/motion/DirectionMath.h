#pragma once
// Direction helpers of the motion library.

#include <random>

#include "platform/core/Math.h"

namespace sw::lib {

// A direction drawn uniformly over the unit sphere.
[[nodiscard]] platform::Vec3 RandomUnitVector(std::mt19937& random);

// Spherical interpolation between two unit vectors by `t` (0 gives `from`, 1 gives `to`); the
// result stays unit length. Opposite vectors turn about an axis at right angles to them.
[[nodiscard]] platform::Vec3 SlerpUnit(const platform::Vec3& from, const platform::Vec3& to, float t);

}  // namespace sw::lib
