// Meshes with no emission and no band are drawn by the plain lit program, which encodes the light
// with a fitted curve instead of pow: its pictures must be the full program's.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/render/gl/Image.h"
#include "platform/render/gl/LightGamma.h"
#include "tests/platform/render/gl/GlTestSupport.h"
#include "tests/support/TestWorld.h"

namespace sw::test {
namespace {

using platform::Vec3;
using platform::gl::Image;

struct Light {
    const char* name;
    Vec3 ambient;
    Vec3 sun;
    bool fits;  // whether a quartic can follow pow closely enough
};

class LightGamma : public testing::TestWithParam<Light> {};

// A tenth of one step of the 8-bit framebuffer at most, anywhere on the diffuse term's range, for
// the game's light and others like it; a light the curve cannot follow is told apart, so that the
// renderer keeps to pow for it.
TEST_P(LightGamma, TheCurveFollowsPowAcrossTheDiffuseRangeOrSaysItCannot) {
    const Light& light = GetParam();
    const auto curve = platform::gl::LightGammaCurve(light.ambient, light.sun);
    double worst = 0;
    for (int i = 0; i <= 1000; ++i) {
        const float d = static_cast<float>(i) / 1000;
        const Vec3 fitted = platform::gl::EvaluateLightGamma(curve, d);
        for (int c = 0; c < 3; ++c) {
            const double exact = std::pow(light.ambient[c] + light.sun[c] * d, 1.0 / 2.2);
            worst = std::max(worst, std::abs(fitted[c] - exact));
        }
    }
    EXPECT_EQ(worst < 0.1 / 255, light.fits) << worst * 255 << " of a step";
    EXPECT_EQ(platform::gl::LightGammaWorstError(curve, light.ambient, light.sun) <= platform::gl::LIGHT_GAMMA_TOLERANCE,
              light.fits);
}

INSTANTIATE_TEST_SUITE_P(Lights, LightGamma,
                         testing::Values(Light{"TheGames", {0.42f, 0.44f, 0.5f}, {0.75f, 0.73f, 0.68f}, true},
                                         Light{"Grey", {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, true},
                                         Light{"DarkShade", {0.3f, 0.3f, 0.35f}, {1.2f, 1.1f, 1.0f}, false}),
                         [](const testing::TestParamInfo<Light>& param) { return param.param.name; });

// The same spheres (every angle to the sun) in three colours, with no emission, or with one too
// small to change a pixel, which sends them through the full program.
Image DrawSpheres(platform::gl::SceneRenderer& renderer, const std::string& emission) {
    TestWorld t;
    std::string objects = R"({"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]})";
    const char* colors[] = {"[0.9, 0.2, 0.1, 1]", "[0.2, 0.6, 0.9, 1]", "[1, 1, 1, 1]"};
    for (int i = 0; i < 3; ++i) {
        objects += R"(, {"name": "Ball", "transform": {"position": [)" + std::to_string(i - 1) +
                   R"(, 0, 4]}, "components": [{"type": "MeshRenderer", "mesh": "Sphere", "material": {"colors": {"_BaseColor": )" +
                   colors[i] + emission + "}}}]}";
    }
    EXPECT_TRUE(t.LoadScene(R"({"objects": [)" + objects + "]}").Ok());
    t.input.SetScreenSize(160, 200);
    t.Step();
    renderer.Render(t.world);
    EXPECT_EQ(renderer.LastFrame().glErrors, 0);
    return renderer.ReadPixels();
}

TEST(PlainLit, PlainMeshesLookAsTheFullProgramDrawsThem) {
    SW_REQUIRE_RENDERER(renderer, 160, 200);
    const Image plain = DrawSpheres(*renderer, "");
    const Image full = DrawSpheres(*renderer, R"(, "_EmissionColor": [1e-9, 0, 0, 1])");
    ASSERT_EQ(plain.pixels.size(), full.pixels.size());
    const platform::gl::Rgba background = plain.At(0, 0);
    int covered = 0;
    int worst = 0;
    for (std::size_t i = 0; i < plain.pixels.size(); ++i) {
        const auto& a = plain.pixels[i];
        const auto& b = full.pixels[i];
        if (a.r != background.r || a.g != background.g || a.b != background.b) ++covered;
        worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    }
    EXPECT_GT(covered, 2000) << "the spheres are in the picture";
    EXPECT_LE(worst, 1) << "a plain mesh's pixels differ from the full program's";
}

}  // namespace
}  // namespace sw::test
