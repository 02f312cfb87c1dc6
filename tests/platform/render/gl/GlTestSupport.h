#pragma once
// One offscreen renderer shared by the GL tests of this binary (contexts are costly to make on a
// software rasteriser). Tests that need it skip with the reason when the machine has no GL.

#include <gtest/gtest.h>

#include "platform/render/gl/SceneRenderer.h"

namespace sw::test {

// Made on first use at 160 x 200; null when no context can be had (GlUnavailableReason says why).
[[nodiscard]] platform::gl::SceneRenderer* SharedRenderer();
[[nodiscard]] const std::string& GlUnavailableReason();

// Counts pixels of a rectangle (top-left origin, clipped to the image) that pass a test.
template <typename Test>
int CountPixels(const platform::gl::Image& image, int x0, int y0, int x1, int y1, Test test) {
    int count = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, image.height); ++y) {
        for (int x = std::max(x0, 0); x < std::min(x1, image.width); ++x) {
            if (test(image.At(x, y))) ++count;
        }
    }
    return count;
}

}  // namespace sw::test

// Skips the test when there is no GL; else gives `renderer` (sized to the test's wish).
#define SW_REQUIRE_RENDERER(renderer, width, height)                                                \
    platform::gl::SceneRenderer* renderer = ::sw::test::SharedRenderer();                           \
    if (!renderer) GTEST_SKIP() << "no OpenGL context here: " << ::sw::test::GlUnavailableReason(); \
    ASSERT_TRUE(renderer->Resize(width, height).Ok())
