#pragma once
// The gamma-encoded light of the plain lit shader (see ShaderSources.cpp): the encoded
// (ambient + sun * d)^(1/2.2) as a quartic in the diffuse term d, so that a pixel costs four
// multiply-adds where pow would cost a logarithm and an exponential per channel.

#include <array>

#include "platform/core/Math.h"

namespace sw::platform::gl {

inline constexpr float LIGHT_GAMMA = 2.2f;
// How far the curve may stray from pow for the plain program to be used: a tenth of an 8-bit step.
inline constexpr double LIGHT_GAMMA_TOLERANCE = 0.1 / 255;

// The coefficients of d^0 to d^4, per channel, interpolating at the Chebyshev points of [0, 1]
// (within a small factor of the least largest error). Ambient and sun are linear colours.
[[nodiscard]] std::array<Vec3, 5> LightGammaCurve(const Vec3& ambient, const Vec3& sun);

// The curve at d, as the shader evaluates it.
[[nodiscard]] Vec3 EvaluateLightGamma(const std::array<Vec3, 5>& curve, float d);

// The curve's largest distance from pow over [0, 1]. A quartic suits a light whose ambient is a
// good share of the whole (the game's strays by 2e-5); one nearly black in the shade does not,
// and the renderer then draws every mesh with the full program.
[[nodiscard]] double LightGammaWorstError(const std::array<Vec3, 5>& curve, const Vec3& ambient, const Vec3& sun);

}  // namespace sw::platform::gl
