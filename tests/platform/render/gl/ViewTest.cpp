// The renderer's matrices agree with the camera's own conversions, and the lens follows the rig.

#include <gtest/gtest.h>

#include "platform/camera_rig/CameraBrain.h"
#include "platform/render/Camera.h"
#include "platform/render/gl/View.h"
#include "tests/support/TestWorld.h"

namespace sw::test {
namespace {

using namespace platform;

// Where the view puts a world point, as a viewport point (0..1 bottom-left to top-right).
Vec2 Project(const gl::View& view, const Vec3& world) {
    // Dividing by w gives coordinates from -1 to 1, which are then moved to 0 to 1: a clip
    // position with x = 1, y = -2 and w = 2 becomes (0.5, -1) and then (0.75, 0). The point must
    // lie in front of a perspective camera, or w is not positive and the result means nothing.
    const Vec4 clip = view.viewProjection * Vec4(world, 1);
    return (Vec2(clip) / clip.w + Vec2(1)) * 0.5f;
}

TEST(View, ProjectsWorldPointsWhereTheCameraSaysTheyAre) {
    for (const bool orthographic : {false, true}) {
        TestWorld t;
        // 800 by 1000 is the aspect of 0.8 passed to MakeView below. The two have to agree, or the
        // camera's own conversion and the matrix would differ in x.
        t.input.SetScreenSize(800, 1000);
        t.Step();
        SceneObject& object = t.world.CreateObject("Camera");
        object.GetTransform().SetPosition({1, 6, -8});
        object.GetTransform().SetEulerAngles({35, -20, 0});
        auto& camera = object.AddComponent<Camera>();
        camera.orthographic = orthographic;
        camera.fieldOfView = 50;
        camera.orthographicSize = 7;
        const gl::View view = gl::MakeView(camera, 0.8f);
        for (const Vec3& point : {Vec3(0, 0, 0), Vec3(3, 1, 4), Vec3(-2, 0.5f, 10)}) {
            const Vec3 expected = camera.WorldToViewportPoint(point);
            const Vec2 actual = Project(view, point);
            EXPECT_NEAR(actual.x, expected.x, 1e-4) << orthographic;
            EXPECT_NEAR(actual.y, expected.y, 1e-4) << orthographic;
        }
    }
}

TEST(View, TheLensComesFromTheBrainWhileItHasALiveCamera) {
    TestWorld t;
    ASSERT_TRUE(t.LoadScene(R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "fieldOfView": 60},
                                                                 {"type": "CameraBrain"}]},
      {"name": "Spot", "transform": {"position": [0, 10, 0]},
       "components": [{"type": "VirtualCamera", "lens": {"orthographic": true, "orthographicSize": 3}}]}]})")
                    .Ok());
    // The step lets the brain pick up the virtual camera. The two lenses differ in projection,
    // perspective on the camera and orthographic on Spot, so a single flag shows which one
    // MakeView used.
    t.Step();
    const Camera* camera = gl::FindMainCamera(t.world);
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(gl::MakeView(*camera, 1).orthographic);
    // Without a live virtual camera the camera's own lens counts.
    t.world.FindRoot("Spot")->SetActive(false);
    // Deactivating Spot is followed by another step before the view is made again, so the brain
    // can let go of it.
    t.Step();
    EXPECT_FALSE(gl::MakeView(*camera, 1).orthographic);
}

}  // namespace
}  // namespace sw::test
