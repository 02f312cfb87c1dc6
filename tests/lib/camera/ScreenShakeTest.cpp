// Each shake fires its own source once; without a registered shake the calls do nothing.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "lib/camera/ScreenShake.h"
#include "platform/camera_rig/CameraRig.h"
#include "tests/support/TestWorld.h"

namespace sw::lib {
namespace {

// Measures how far a shake moves the camera, for three sources with amplitudes 0.1, 0.3 and 1.0.
// The static calls reach the sources through the ScreenShake loaded beside them, and the camera
// rig holds the resulting impulse. Every measurement builds its own world, so one shake's offset
// does not add to another's.
constexpr const char* SHAKES = R"({"objects": [
    {"name": "Light", "components": [{"type": "CameraImpulseSource", "amplitude": 0.1}]},
    {"name": "Medium", "components": [{"type": "CameraImpulseSource", "amplitude": 0.3}]},
    {"name": "Heavy", "components": [{"type": "CameraImpulseSource", "amplitude": 1.0}]},
    {"name": "Shake", "components": [{"type": "ScreenShake", "sourceLight": "Light",
        "sourceMedium": "Medium", "sourceHeavy": "Heavy"}]}]})";

TEST(ScreenShake, WithoutOneInTheSceneAShakeDoesNothing) {
    test::TestWorld t;
    // The instance is static and could still refer to a ScreenShake from an earlier test, so it is
    // cleared first.
    ScreenShake::instance = {};
    ScreenShake::LightShake();
    ScreenShake::HeavyShake();
    EXPECT_EQ(platform::CameraRig::Of(t.world).ImpulseCount(), 0u);
}

// How far the camera is off its pose a frame after the shake.
float OffsetAfterOneFrame(void (*shake)()) {
    test::TestWorld t;
    const platform::Status loaded = t.LoadScene(SHAKES);
    EXPECT_TRUE(loaded) << loaded.ErrorMessage();
    shake();
    EXPECT_EQ(platform::CameraRig::Of(t.world).ImpulseCount(), 1u);
    t.Step();
    return glm::length(platform::CameraRig::Of(t.world).ImpulseOffset());
}

TEST(ScreenShake, EachStrengthFiresItsOwnSource) {
    const float light = OffsetAfterOneFrame(&ScreenShake::LightShake);
    const float medium = OffsetAfterOneFrame(&ScreenShake::MediumShake);
    const float heavy = OffsetAfterOneFrame(&ScreenShake::HeavyShake);
    ASSERT_GT(light, 0);
    // Ratios cancel the part of the offset that all strengths share: 0.3 / 0.1 = 3 and 1.0 / 0.1 =
    // 10.
    EXPECT_NEAR(medium / light, 3, 1e-3);
    EXPECT_NEAR(heavy / light, 10, 1e-3);
}

}  // namespace
}  // namespace sw::lib
