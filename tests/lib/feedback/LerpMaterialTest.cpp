// A material flash blends into the flash material and back `loop` times and ends on the original.

#include <gtest/gtest.h>

#include <memory>

#include "lib/feedback/LerpMaterial.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/TestWorld.h"

namespace sw::lib {
namespace {

using platform::Color;

class LerpMaterialTest : public ::testing::Test {
  protected:
    LerpMaterialTest() {
        t.dt = 0.05f;
        auto original = std::make_shared<platform::Material>();
        original->SetColor({0, 0, 1, 1});
        original->SetFloat("_Glow", 0);
        renderer.SetSharedMaterial(original);
        other.SetSharedMaterial(original);
        auto flash = std::make_shared<platform::Material>();
        flash->SetColor({1, 1, 1, 1});
        flash->SetFloat("_Glow", 4);
        lerp.flashMat = flash;
        t.Step();  // past Start: the original is taken
    }

    test::TestWorld t;
    platform::SceneObject& object = t.world.CreateObject("Crate");
    platform::MeshRenderer& renderer = object.AddComponent<platform::MeshRenderer>();
    platform::MeshRenderer& other = t.world.CreateObject("Other").AddComponent<platform::MeshRenderer>();
    LerpMaterial& lerp = object.AddComponent<LerpMaterial>();
};

TEST_F(LerpMaterialTest, ItReachesTheFlashAtEachPeakAndEndsOnTheOriginal) {
    lerp.Flash();
    t.Step(2);  // 0.1 s: the end of the first leg
    EXPECT_EQ(renderer.GetMaterial().GetColor(), (Color{1, 1, 1, 1}));
    EXPECT_FLOAT_EQ(renderer.GetMaterial().GetFloat("_Glow"), 4);
    EXPECT_EQ(other.GetMaterial().GetColor(), (Color{0, 0, 1, 1}));
    t.Step(12);  // 0.7 s: halfway through the last leg, still flashing
    EXPECT_TRUE(lerp.flashTween.isTweening());
    t.Step(4);  // past 0.8 s
    EXPECT_TRUE(lerp.flashTween.isNotTweening());
    EXPECT_EQ(renderer.GetMaterial().GetColor(), (Color{0, 0, 1, 1}));
    EXPECT_FLOAT_EQ(renderer.GetMaterial().GetFloat("_Glow"), 0);
}

}  // namespace
}  // namespace sw::lib
