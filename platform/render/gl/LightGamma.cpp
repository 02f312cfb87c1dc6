/*
 * Fits the gamma-encoded light with one quartic per colour channel and measures how far the fit
 * strays from pow. LightGammaCurve solves for the coefficients, lowest power first;
 * EvaluateLightGamma turns them back into a colour, and LightGammaWorstError compares that with
 * pow. Nothing is kept between calls.
 */
#include "platform/render/gl/LightGamma.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <numbers>

namespace sw::platform::gl {

std::array<Vec3, 5> LightGammaCurve(const Vec3& ambient, const Vec3& sun) {
    constexpr int N = 5;
    std::array<double, N> nodes{};
    // The cosines are the Chebyshev points of [-1, 1], mapped here to [0, 1]: about 0.024, 0.206,
    // 0.5, 0.794 and 0.976. They are distinct, so the system below has exactly one solution.
    for (int i = 0; i < N; ++i)
        nodes[i] = 0.5 - 0.5 * std::cos((2.0 * i + 1.0) * std::numbers::pi / (2.0 * N));
    std::array<Vec3, N> curve{};
    for (int channel = 0; channel < 3; ++channel) {
        // The Vandermonde system of the nodes, solved by elimination with partial pivoting; in
        // doubles, since its condition on [0, 1] costs a few digits.
        double m[N][N + 1];
        for (int row = 0; row < N; ++row) {
            double power = 1;
            for (int k = 0; k < N; ++k, power *= nodes[row])
                m[row][k] = power;
            const double light = static_cast<double>(ambient[channel]) + static_cast<double>(sun[channel]) * nodes[row];
            // pow of a negative base with a fractional exponent is NaN, so the light stops at
            // zero.
            m[row][N] = std::pow(std::max(light, 0.0), 1.0 / LIGHT_GAMMA);
        }
        for (int col = 0; col < N; ++col) {
            int pivot = col;
            for (int row = col + 1; row < N; ++row)
                if (std::abs(m[row][col]) > std::abs(m[pivot][col])) pivot = row;
            for (int k = 0; k <= N; ++k)
                std::swap(m[col][k], m[pivot][k]);
            // Rows above the pivot are cleared too, so each row ends with one unknown and no back
            // substitution is needed.
            for (int row = 0; row < N; ++row) {
                if (row == col) continue;
                const double factor = m[row][col] / m[col][col];
                for (int k = col; k <= N; ++k)
                    m[row][k] -= factor * m[col][k];
            }
        }
        for (int k = 0; k < N; ++k)
            curve[k][channel] = static_cast<float>(m[k][N] / m[k][k]);
    }
    return curve;
}

double LightGammaWorstError(const std::array<Vec3, 5>& curve, const Vec3& ambient, const Vec3& sun) {
    double worst = 0;
    // 1001 evenly spaced samples, both ends included; the fit runs in float, so its rounding
    // counts toward the error.
    for (int i = 0; i <= 1000; ++i) {
        const float d = static_cast<float>(i) / 1000;
        const Vec3 fitted = EvaluateLightGamma(curve, d);
        for (int c = 0; c < 3; ++c) {
            const double light = std::max(0.0, static_cast<double>(ambient[c]) + static_cast<double>(sun[c]) * d);
            worst = std::max(worst, std::abs(static_cast<double>(fitted[c]) - std::pow(light, 1.0 / LIGHT_GAMMA)));
        }
    }
    return worst;
}

Vec3 EvaluateLightGamma(const std::array<Vec3, 5>& curve, float d) {
    return curve[0] + d * (curve[1] + d * (curve[2] + d * (curve[3] + d * curve[4])));
}

}  // namespace sw::platform::gl
