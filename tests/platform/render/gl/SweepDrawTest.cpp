// A material's light band reaches the mesh draw: its edges, offset, rotation and colour, and none
// for a material that sets no edge.

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/gl/FrameBuilder.h"
#include "platform/render/gl/View.h"
#include "tests/support/TestWorld.h"

namespace sw::test {
namespace {

using namespace platform;

// Runs everything up to the draw list without a renderer: load, one step, then Build on the main
// camera's view. The aspect of 0.5 matches the 540 by 1080 size passed to Build. `objects` must
// not be empty, since a comma already stands before it.
gl::DrawList BuildScene(TestWorld& t, const std::string& objects) {
    EXPECT_TRUE(t.LoadScene(std::string(R"({"objects": [{"name": "Main Camera", "tag": "MainCamera",
        "transform": {"position": [0, 5, -10], "rotation": [20, 0, 0]}, "components": [{"type": "Camera"}]},)") +
                            objects + "]}")
                    .Ok());
    t.Step();
    gl::DrawList list;
    const Camera* camera = gl::FindMainCamera(t.world);
    EXPECT_NE(camera, nullptr);
    const gl::View view = gl::MakeView(*camera, 0.5f);
    gl::FrameBuilder(nullptr).Build(t.world, &view, {540, 1080}, list);
    return list;
}

TEST(SweepDraw, TheBandOfAMaterialReachesItsMeshDraw) {
    TestWorld t;
    const gl::DrawList list = BuildScene(t, R"(
      {"name": "Shell", "components": [{"type": "MeshRenderer", "material": {
        "colors": {"_BaseColor": [1, 1, 1, 0], "MAIN_COLOR": [1, 0.9, 0.5, 0.7]},
        "floats": {"EDGE_1": 0.2, "EDGE_2": 0.45, "TEXTURE_OFFSET": 0.1, "TEXTURE_ROTATION": 30}}}]},
      {"name": "Plain", "components": [{"type": "MeshRenderer"}]},
      {"name": "White", "components": [{"type": "MeshRenderer", "material": {"floats": {"EDGE_2": 1}}}]})");
    // The shell's base colour has an alpha of 0, which puts it in the transparent list; the other
    // two are opaque and keep their scene order, Plain then White.
    ASSERT_EQ(list.transparent.size(), 1u);
    ASSERT_EQ(list.opaque.size(), 2u);
    const gl::MeshInstance& shell = list.transparent[0].instance;
    // The four floats travel in one vector: EDGE_1, EDGE_2, the offset, then the rotation, still
    // 30 as written in the material.
    EXPECT_EQ(shell.sweep, Vec4(0.2f, 0.45f, 0.1f, 30));
    EXPECT_EQ(shell.sweepColor, Vec4(1, 0.9f, 0.5f, 0.7f));
    EXPECT_EQ(list.opaque[0].instance.sweepColor.w, 0);  // no edge: no band
    // Floats the material leaves out arrive as 0, so EDGE_2 alone gives (0, 1, 0, 0).
    EXPECT_EQ(list.opaque[1].instance.sweep, Vec4(0, 1, 0, 0));
    EXPECT_GT(list.opaque[1].instance.sweepColor.w, 0);  // a band without a colour still shows
}

}  // namespace
}  // namespace sw::test
