// The dolly-zoom keeps one width in view: the lens and the follow distance move together.

#include <gtest/gtest.h>

#include "lib/camera/DollyZoom.h"
#include "platform/camera_rig/VirtualCamera.h"
#include "tests/support/TestWorld.h"

namespace sw::lib {
namespace {

class DollyZoomTest : public ::testing::Test {
  protected:
    test::TestWorld t;
    platform::SceneObject& object = t.world.CreateObject("Cam");
    platform::VirtualCamera& camera = object.AddComponent<platform::VirtualCamera>();
    DollyZoom& zoom = object.AddComponent<DollyZoom>();
};

struct FovCase {
    float fieldOfView;
    float width;
    float distance;
};

TEST_F(DollyZoomTest, AFieldOfViewMovesTheCameraToKeepTheWidth) {
    for (const FovCase& c : {FovCase{60, 5, 4.3301f}, FovCase{90, 5, 2.5f}, FovCase{30, 2, 3.7321f}}) {
        zoom.width = c.width;
        zoom.SetFieldOfView(c.fieldOfView);
        EXPECT_NEAR(camera.cameraDistance, c.distance, 1e-3f) << c.fieldOfView;
        EXPECT_NEAR(zoom.distance, c.distance, 1e-3f) << c.fieldOfView;
        EXPECT_FLOAT_EQ(camera.lens.fieldOfView, c.fieldOfView);
    }
}

TEST_F(DollyZoomTest, ADistanceWidensOrNarrowsTheLens) {
    zoom.width = 5;
    zoom.SetFieldOfView(60);
    zoom.SetDistance(10);
    EXPECT_FLOAT_EQ(camera.cameraDistance, 10);
    EXPECT_NEAR(camera.lens.fieldOfView, 28.07f, 0.01f);
    EXPECT_NEAR(zoom.fieldOfView, 28.07f, 0.01f);
}

TEST_F(DollyZoomTest, StoreWidthCapturesWhatTheCameraShowsAndLaterChangesKeepIt) {
    camera.lens.fieldOfView = 40;
    camera.cameraDistance = 12;
    zoom.StoreWidth();
    EXPECT_NEAR(zoom.width, 8.7350f, 1e-3f);  // 2 × 12 × tan 20°
    zoom.SetDistance(6);
    // Half the distance needs a lens that shows the same width there.
    EXPECT_NEAR(2 * 6 * std::tan(camera.lens.fieldOfView * DollyZoom::PI_OVER_360), zoom.width, 1e-3f);
    // Other lens settings stay.
    EXPECT_FALSE(camera.lens.orthographic);
}

}  // namespace
}  // namespace sw::lib
