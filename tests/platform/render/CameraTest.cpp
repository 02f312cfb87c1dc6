/*
 * Checks how a camera converts between pixels, viewport fractions and world points, and which
 * camera counts as the main one. Each test builds its own TestWorld and adds cameras to it through
 * MakeCamera. The tests that convert points step the world once first, because the screen size
 * arrives in the input phase. The look-up of the main camera needs no step.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "tests/support/TestWorld.h"

namespace sw::test {
namespace {

using platform::Camera;
using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;

Camera& MakeCamera(platform::World& world, const Vec3& position, const Vec3& euler, bool orthographic,
                   const char* tag = Camera::MAIN_CAMERA_TAG) {
    SceneObject& object = world.CreateObject("Camera");
    object.SetTag(tag);
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetEulerAngles(euler);
    auto& camera = object.AddComponent<Camera>();
    camera.orthographic = orthographic;
    return camera;
}

TEST(Camera, TheScreenCentreRayRunsAlongTheViewFromTheNearPlane) {
    for (const bool orthographic : {false, true}) {
        TestWorld t;
        t.Step();  // the input phase reports the screen size
        Camera& camera = MakeCamera(t.world, {0, 10, -10}, {45, 0, 0}, orthographic);
        // Half of the 1080 x 1920 screen in each direction, so the pixel lies on the view axis.
        const platform::Ray ray = camera.ScreenPointToRay({540, 960});
        const Vec3 forward = camera.GetTransform().Forward();
        EXPECT_NEAR(glm::dot(ray.direction, forward), 1, 1e-5) << orthographic;
        EXPECT_NEAR(glm::length(ray.origin - (Vec3(0, 10, -10) + forward * camera.nearClipPlane)), 0, 1e-4);
        // Looking 45 degrees down from 10 up and 10 back, the centre meets the ground at the origin.
        const float along = -ray.origin.y / ray.direction.y;
        // The direction drops 0.7071 per unit, so along is 14.14 less the near distance. Solving
        // for y = 0 leaves x and z as the real check.
        EXPECT_NEAR(glm::length(ray.GetPoint(along)), 0, 1e-3);
    }
}

TEST(Camera, ScreenAndWorldPointsConvertBothWays) {
    struct Case {
        bool orthographic;
        Vec3 world;
    };
    for (const Case& c : {Case{false, {1, 2, 8}}, Case{false, {-3, -1, 20}}, Case{true, {2, -4, 6}}}) {
        TestWorld t;
        t.Step();
        Camera& camera = MakeCamera(t.world, {0.5f, 1, -2}, {10, 20, 0}, c.orthographic);
        const Vec3 screen = camera.WorldToScreenPoint(c.world);
        EXPECT_NEAR(glm::length(camera.ScreenToWorldPoint(screen) - c.world), 0, 1e-3);
        // The ray through that pixel passes through the point.
        const platform::Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
        const Vec3 toPoint = c.world - ray.origin;
        // The cross product is zero when toPoint is parallel to the ray, so this measures how far
        // the point lies off the ray's line.
        EXPECT_NEAR(glm::length(glm::cross(ray.direction, toPoint)), 0, 1e-3) << c.orthographic;
    }
}

TEST(Camera, TheViewportCornersFrameTheFieldOfViewAndTheAspect) {
    TestWorld t;
    t.Step();  // 1080 x 1920
    Camera& perspective = MakeCamera(t.world, {0, 0, 0}, {0, 0, 0}, false);
    perspective.fieldOfView = 90;
    const Vec3 corner = perspective.ViewportToWorldPoint({1, 1, 10});
    EXPECT_NEAR(corner.y, 10, 1e-4) << "tan 45 at 10 in front";
    // The field of view is vertical, so the width follows from the aspect: 10 * 0.5625 = 5.625.
    EXPECT_NEAR(corner.x, 10 * 1080.0f / 1920.0f, 1e-4);

    Camera& orthographic = MakeCamera(t.world, {0, 0, 0}, {0, 0, 0}, true);
    orthographic.orthographicSize = 4;
    const Vec3 low = orthographic.ViewportToWorldPoint({0, 0, 3});
    // The orthographic size is half the view's height, and depth does not change it: viewport 0 is
    // 4 below the centre and 2.25 to its left.
    EXPECT_NEAR(low.y, -4, 1e-5);
    EXPECT_NEAR(low.x, -4 * 1080.0f / 1920.0f, 1e-5);
    EXPECT_EQ(orthographic.WorldToViewportPoint({0, 4, 3}).y, 1);
}

TEST(Camera, MainIsTheFirstEnabledTaggedCameraOnAnActiveObject) {
    TestWorld t;
    Camera& untagged = MakeCamera(t.world, {0, 0, 0}, {0, 0, 0}, false, "Untagged");
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& first = MakeCamera(t.world, {0, 0, 0}, {0, 0, 0}, false);
    Camera& second = MakeCamera(t.world, {0, 0, 0}, {0, 0, 0}, false);
    // Both tagged cameras qualify here, so this is the check that creation order decides.
    EXPECT_EQ(Camera::Main(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    second.GetSceneObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    first.SetEnabled(true);
    EXPECT_EQ(Camera::Main(), &first);
    (void)untagged;
}

}  // namespace
}  // namespace sw::test
