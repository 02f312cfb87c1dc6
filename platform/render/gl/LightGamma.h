#pragma once
// The gamma-encoded light of the plain lit shader (see ShaderSources.cpp): the encoded
// (ambient + sun * d)^(1/2.2) as a quartic in the diffuse term d, so that a pixel costs four
// multiply-adds where pow would cost a logarithm and an exponential per channel.

#include <array>

#include "platform/core/Math.h"

namespace sw::platform::gl {

inline constexpr float LIGHT_GAMMA = 2.2f;

// The coefficients of d^0 to d^4, per channel, interpolating at the Chebyshev points of [0, 1]
// (within a small factor of the least largest error). Ambient and sun are linear colours.
[[nodiscard]] std::array<Vec3, 5> LightGammaCurve(const Vec3& ambient, const Vec3& sun);

// The curve at d, as the shader evaluates it.
[[nodiscard]] Vec3 EvaluateLightGamma(const std::array<Vec3, 5>& curve, float d);

}  // namespace sw::platform::gl
