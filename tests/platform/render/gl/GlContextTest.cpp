// Contexts that cannot be had are errors, and the shaders also build for GL ES 3.0.

#include <gtest/gtest.h>

#include "platform/render/gl/GlShader.h"
#include "platform/render/gl/SceneRenderer.h"
#include "tests/platform/render/gl/GlTestSupport.h"
#include "tests/support/TestWorld.h"

namespace sw::test {
namespace {

using namespace platform;

// Version 9.9 is asked for because no driver has it. The shared renderer is checked first, so that
// the failure comes from the version and not from a machine without GL. With the last field false
// the request must fail and name the version.
TEST(GlContext, AContextNoDriverOffersIsAnErrorNotACrash) {
    if (!SharedRenderer()) GTEST_SKIP() << "no OpenGL context here: " << GlUnavailableReason();
    const auto made = gl::SceneRenderer::CreateOffscreen(32, 32, {gl::GlApi::Desktop, 9, 9, false});
    ASSERT_FALSE(made.Ok());
    EXPECT_NE(made.ErrorMessage().find("9.9"), std::string::npos) << made.ErrorMessage();
    // With the fallback, GL ES 3.0 stands in (where the driver has it).
    const auto fallen = gl::SceneRenderer::CreateOffscreen(32, 32, {gl::GlApi::Desktop, 9, 9, true});
    if (fallen) {
        EXPECT_NE(fallen.Value()->Description().find("ES"), std::string::npos)
            << fallen.Value()->Description();
    }
    // Nor is a frame the driver cannot hold.
    EXPECT_FALSE(SharedRenderer()->Resize(0, 10).Ok());
    // 1 << 20 is 1048576 pixels wide. Both bad sizes must come back as errors from the renderer
    // that other tests share.
    EXPECT_FALSE(SharedRenderer()->Resize(1 << 20, 10).Ok());
}

TEST(GlContext, TheShadersRunOnGlEsThree) {
    if (!SharedRenderer()) GTEST_SKIP() << "no OpenGL context here: " << GlUnavailableReason();
    auto made = gl::SceneRenderer::CreateOffscreen(40, 40, {gl::GlApi::Es, 3, 0, false});
    if (!made) GTEST_SKIP() << "no GL ES 3.0 context here: " << made.ErrorMessage();
    // With a start position of 0, rfind matches only at the very beginning, which is where GLSL ES
    // needs its version line.
    EXPECT_EQ(gl::ShaderPrefix(gl::GlApi::Es).rfind("#version 300 es", 0), 0u);
    TestWorld t;
    ASSERT_TRUE(t.LoadScene(R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
      {"name": "Cube", "transform": {"position": [0, 0, 3]},
       "components": [{"type": "MeshRenderer", "material": {"colors": {"_BaseColor": [0, 0, 1, 1]}}}]},
      {"name": "Dot", "components": [{"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                      "sizeDelta": [8, 8]}, {"type": "ShapeImage", "shape": "Circle"}]}]})")
                    .Ok());
    // Screen and frame are both 40 x 40, so the dot's 8 units are 8 pixels.
    t.input.SetScreenSize(40, 40);
    t.Step();
    made.Value()->Render(t.world);
    const gl::Image image = made.Value()->ReadPixels();
    EXPECT_GT(image.At(20, 20).b, 120);
    EXPECT_LT(image.At(20, 20).r, 60);
    // Image rows count from the top: the dot fills rows 32 to 39 and columns 0 to 7, so (3, 36) is
    // near its middle.
    EXPECT_GT(image.At(3, 36).r, 200);  // the white dot at the bottom-left
}

}  // namespace
}  // namespace sw::test
