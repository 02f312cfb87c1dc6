/*
 * Checks how an orthographic lens is sized so that a fixed world width fills the screen. The first
 * test sets a screen size, loads a one-camera scene, steps once and reads the lens back. The
 * others ask for the size with no world present, and go the opposite way, from the lens size to
 * the width.
 */
#include <gtest/gtest.h>

#include "game/camera/AdaptOrthoSize.h"
#include "platform/camera_rig/VirtualCamera.h"
#include "platform/core/World.h"
#include "tests/support/TestWorld.h"

namespace sw::game {
namespace {

constexpr const char* CAMERA = R"({"objects": [
  {"name": "OrthoCam", "components": [
    {"type": "VirtualCamera", "lens": {"orthographic": true, "orthographicSize": 3, "fieldOfView": 35,
                                        "nearClip": 0.5, "farClip": 200}},
    {"type": "AdaptOrthoSize", "orthoWidth": 16}]}
]})";

struct ScreenCase {
    int width, height;
    float size;
};

// The world width stays 16 on every screen; taller screens see more height.
TEST(AdaptOrthoSize, SizesTheLensForTheSameWorldWidthOnEveryScreen) {
    // The size is half the visible height, so it is 16 / aspect / 2: 1080 / 1920 is 0.5625, and 16
    // / 0.5625 / 2 gives 14.2222.
    const ScreenCase cases[] = {{1080, 1920, 14.2222f}, {1080, 1350, 10.0f}, {1920, 1080, 4.5f}};
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        test::TestWorld t;
        t.input.SetScreenSize(c.width, c.height);
        ASSERT_TRUE(t.LoadScene(CAMERA));
        t.Step();  // the screen size arrives with the frame's input, before the first Start

        const auto* camera = t.world.FindRoot("OrthoCam")->GetComponent<platform::VirtualCamera>();
        EXPECT_NEAR(camera->lens.orthographicSize, c.size, 1e-3f);
        const float visibleWidth =
            2 * camera->lens.orthographicSize * static_cast<float>(c.width) / static_cast<float>(c.height);
        EXPECT_NEAR(visibleWidth, 16.0f, 1e-3f);
        // Sizing must leave the rest of the lens as the scene set it.
        EXPECT_TRUE(camera->lens.orthographic);
        EXPECT_FLOAT_EQ(camera->lens.fieldOfView, 35);
        EXPECT_FLOAT_EQ(camera->lens.nearClip, 0.5f);
        EXPECT_FLOAT_EQ(camera->lens.farClip, 200);
    }
}

TEST(AdaptOrthoSize, WithoutARunningWorldTheReferenceScreenIsUsed) {
    // The fallback aspect needs the absence of a current world, so no TestWorld is made here. 0.8
    // equals 1080 / 1350, hence the 10 of the second case above.
    ASSERT_EQ(platform::World::TryCurrent(), nullptr);
    EXPECT_FLOAT_EQ(AdaptOrthoSize::ScreenAspect(), 0.8f);
    EXPECT_FLOAT_EQ(AdaptOrthoSize::OrthoSizeFor(16, AdaptOrthoSize::ScreenAspect()), 10);
}

TEST(AdaptOrthoSize, EvaluatingTakesTheWidthFromTheCurrentSizeOnTheReferenceScreen) {
    test::TestWorld t;
    ASSERT_TRUE(t.LoadScene(CAMERA));
    auto* adapt = t.world.FindRoot("OrthoCam")->GetComponent<AdaptOrthoSize>();
    // The lens size is the input here: 2 * 10 * 0.8 gives a width of 16.
    t.world.FindRoot("OrthoCam")->GetComponent<platform::VirtualCamera>()->lens.orthographicSize = 10;
    adapt->EvaluateOrthoSize();
    EXPECT_FLOAT_EQ(adapt->orthoWidth, 16);
}

}  // namespace
}  // namespace sw::game
