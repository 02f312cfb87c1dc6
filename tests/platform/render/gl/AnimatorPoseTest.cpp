// The procedural poses: what each animator state does to the drawn character, and that the
// character's objects themselves are left where they are.

#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/render/gl/AnimatorPose.h"
#include "platform/render/gl/FrameBuilder.h"
#include "platform/render/gl/View.h"
#include "tests/support/TestWorld.h"

namespace sw::test {
namespace {

using namespace platform;

constexpr const char* CHARACTER = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 2, -10]}, "components": [{"type": "Camera"}]},
  {"name": "Character", "transform": {"position": [0, 0, 0]},
   "components": [{"type": "Animator", "controller": "asset:anim/character.json"}],
   "children": [{"name": "Body", "transform": {"position": [0, 1, 0]}, "components": [{"type": "MeshRenderer"}]}]}]})";

TEST(AnimatorPose, TheSickleSwingWindsUpHitsAndComesBack) {
    EXPECT_FLOAT_EQ(gl::SickleTwist(0), 0);
    EXPECT_LT(gl::SickleTwist(0.25f), -20);  // wound up
    EXPECT_GT(gl::SickleTwist(0.4f), 0);     // through the hit
    EXPECT_NEAR(gl::SickleTwist(0.89f), 0, 1);
    EXPECT_FLOAT_EQ(gl::SickleTwist(0.9f), 0);
    EXPECT_FLOAT_EQ(gl::SickleTwist(5), 0);
}

TEST(AnimatorPose, WalkingBobsTheDrawnBodyAndLeavesItsTransformAlone) {
    TestWorld t;
    ASSERT_TRUE(t.LoadScene(CHARACTER).Ok());
    t.Step();
    auto* animator = t.world.FindObjectOfType<Animator>();
    ASSERT_NE(animator, nullptr);
    const gl::View view = gl::MakeView(*gl::FindMainCamera(t.world), 1);
    auto drawnHeight = [&] {
        gl::DrawList list;
        gl::FrameBuilder(nullptr).Build(t.world, &view, {100, 100}, list);
        EXPECT_EQ(list.opaque.size(), 1u);
        return list.opaque.empty() ? 0.0f : list.opaque[0].instance.model[3].y;
    };
    // Idle: only breathing, about the character's origin (the body one unit up stretches a little).
    EXPECT_NEAR(drawnHeight(), 1, 0.03f);
    animator->SetBool("IsMoving", true);
    float highest = 0;
    for (int i = 0; i < 30; ++i) {
        t.Step();
        highest = std::max(highest, drawnHeight());
    }
    EXPECT_GT(highest, 1.05f);
    EXPECT_FLOAT_EQ(t.world.FindRoot("Character")->GetTransform().Find("Body")->Position().y, 1);
    // A swing turns the body about the character's up axis.
    animator->SetBool("IsMoving", false);
    animator->Play("Item-Sickle-Use");
    const Mat4 pose = gl::AnimatorPose(*animator, 0);
    EXPECT_NEAR(pose[3].y, 0, 1e-6);
    EXPECT_NEAR(Vec3(pose * Vec4(0, 1, 0, 0)).y, 1, 1e-5);
}

}  // namespace
}  // namespace sw::test
