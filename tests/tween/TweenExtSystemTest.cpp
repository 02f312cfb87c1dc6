// Value tweens of materials, sprites, bodies and constraint weights: their start and end values,
// what they keep, and that the returned descriptor takes the usual chain.

#include <gtest/gtest.h>

#include <memory>

#include "platform/constraints/PositionConstraint.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/Expect.h"
#include "tests/support/TestWorld.h"
#include "tween/TweenExtSystem.h"

namespace sw::tween {
namespace {

using namespace platform;
using sw::test::ExpectNear;

// Compares with EXPECT rather than ASSERT, so a wrong channel does not hide the state of the
// others.
void ExpectColor(const Color& actual, const Color& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

class TweenExtSystemTest : public ::testing::Test {
  protected:
    sw::test::TestWorld t;
    // gtest builds a new fixture for each test, so no test sees the material or the running tweens
    // of another.
    std::shared_ptr<Material> material = std::make_shared<Material>();
};

TEST_F(TweenExtSystemTest, AnAlphaRangeStartsAtItsFirstAlphaAndKeepsTheColour) {
    material->SetColor({0.2f, 0.4f, 0.6f, 0.7f});
    TweenExtSystem::TweenAlpha(material, Vec2{0, 1});
    t.Step();
    EXPECT_LT(material->GetColor().a, 0.05f);  // from 0, not from 0.7
    t.StepSeconds(0.5);
    // About half of the default one second has run. The tolerance covers the single step already
    // taken above.
    EXPECT_NEAR(material->GetColor().a, 0.5f, 0.05f);
    t.StepSeconds(0.6);
    ExpectColor(material->GetColor(), {0.2f, 0.4f, 0.6f, 1});
}

TEST_F(TweenExtSystemTest, AFloatRangeIgnoresWhatThePropertyHeld) {
    // The 7 lies outside the range from 2 to 5, so a tween that started from the held value would
    // still show close to 7 after the first step.
    material->SetFloat("_Glow", 7);
    TweenExtSystem::TweenFloat(material, "_Glow", Vec2{2, 5});
    t.Step();
    EXPECT_NEAR(material->GetFloat("_Glow"), 2, 0.1f);
    t.StepSeconds(1.1);
    EXPECT_EQ(material->GetFloat("_Glow"), 5);
}

TEST_F(TweenExtSystemTest, EveryMaterialMemberEndsOnItsTarget) {
    material->SetColor("_EmissionColor", {0, 0, 0, 1});
    material->SetFloat("_Cutoff", 0.5f);
    material->SetVector("_Wind", {1, 1, 1, 1});
    TweenExtSystem::TweenColor(material, {1, 0, 0, 1});
    TweenExtSystem::TweenColor(material, "_EmissionColor", {0, 1, 0, 1});
    TweenExtSystem::TweenFloat(material, "_Cutoff", 0.1f);
    // _Wind begins with w at 1 while the Vec3 target has no w, and the check below expects w to
    // end at 0. _Flow has no value before its tween and is expected to end with zeros in z and w.
    TweenExtSystem::TweenVector(material, "_Wind", Vec3{2, 3, 4});
    TweenExtSystem::TweenVector(material, "_Flow", Vec2{5, 6});
    TweenExtSystem::TweenTextureScale(material, Vec2{3, 2});
    TweenExtSystem::TweenTextureOffset(material, Vec2{0.5f, 0.25f});
    t.StepSeconds(0.5);
    EXPECT_NEAR(material->GetTextureScale(Material::MAIN_TEXTURE).x, 2, 0.05f);  // half way from 1
    t.StepSeconds(0.6);
    ExpectColor(material->GetColor(), {1, 0, 0, 1});
    ExpectColor(material->GetColor("_EmissionColor"), {0, 1, 0, 1});
    EXPECT_NEAR(material->GetFloat("_Cutoff"), 0.1f, 1e-6f);
    EXPECT_EQ(material->GetVector("_Wind"), (Vec4{2, 3, 4, 0}));
    EXPECT_EQ(material->GetVector("_Flow"), (Vec4{5, 6, 0, 0}));
    EXPECT_EQ(material->GetTextureScale(Material::MAIN_TEXTURE), (Vec2{3, 2}));
    EXPECT_EQ(material->GetTextureOffset(Material::MAIN_TEXTURE), (Vec2{0.5f, 0.25f}));
}

TEST_F(TweenExtSystemTest, TheDescriptorChainsDurationDelayEaseAndHandle) {
    material->SetFloat("_Cutoff", 0);
    TweenID handle;
    // setTweenId fills the handle and hands the descriptor back, which is why the chain can go on
    // behind it.
    TweenExt::setTweenId(TweenExtSystem::TweenFloat(material, "_Cutoff", 1.0f), handle)
        .SetDuration(2)
        .SetDelay(0.5f)
        .SetEase(TweenEase::InQuad);
    t.StepSeconds(0.45);
    EXPECT_EQ(material->GetFloat("_Cutoff"), 0);  // still in its delay
    t.StepSeconds(1.05);                          // one second into two
    // InQuad squares the progress: 1.5 s less the 0.5 s delay is 1 s out of 2, and 0.5 * 0.5 =
    // 0.25, where an even pace would give 0.5.
    EXPECT_NEAR(material->GetFloat("_Cutoff"), 0.25f, 0.03f);
    EXPECT_TRUE(handle.isTweening());
    handle.Cancel();
    // A cancelled tween leaves the property where it stood, neither back at 0 nor moved on to 1,
    // and later steps write nothing more.
    const float stopped = material->GetFloat("_Cutoff");
    t.StepSeconds(1);
    EXPECT_EQ(material->GetFloat("_Cutoff"), stopped);
}

TEST_F(TweenExtSystemTest, AMaterialTweenOutlivesTheObjectThatShowedIt) {
    SceneObject& shown = t.world.CreateObject("Shown");
    auto& renderer = shown.AddComponent<MeshRenderer>();
    renderer.SetSharedMaterial(material);
    TweenExtSystem::TweenColor(renderer.SharedMaterial(), {0, 0, 1, 1});
    t.Step();
    // The tween was given the material and not the renderer, so losing the object after one step
    // must not end it. The fixture holds the material too, which lets the test read it afterwards.
    t.world.Destroy(&shown);
    t.StepSeconds(1.1);
    ExpectColor(material->GetColor(), {0, 0, 1, 1});
}

TEST_F(TweenExtSystemTest, SpriteColourAndAlpha) {
    SceneObject& object = t.world.CreateObject("Sprite");
    auto& sprite = object.AddComponent<SpriteRenderer>();
    sprite.color = {1, 1, 1, 1};
    TweenExtSystem::TweenColor(sprite, {1, 0, 0, 1});
    t.StepSeconds(1.1);
    ExpectColor(sprite.color, {1, 0, 0, 1});
    // This fade starts from the red that the first tween left, and only alpha may change.
    // SetDuration replaces the default, so 0.6 s is enough to finish.
    TweenExtSystem::TweenAlpha(sprite, 0.25f).SetDuration(0.5f);
    t.StepSeconds(0.6);
    ExpectColor(sprite.color, {1, 0, 0, 0.25f});
}

TEST_F(TweenExtSystemTest, APositionConstraintWeightTakesHalfASecond) {
    SceneObject& object = t.world.CreateObject("Held");
    auto& constraint = object.AddComponent<PositionConstraint>();
    constraint.weight = 0;
    TweenExtSystem::TweenWeight(constraint, 1);
    t.StepSeconds(0.25);
    // A quarter of a second is half of the default duration. The next 0.3 s bring the total to
    // 0.55 s, just past the end, where the weight must be exactly 1.
    EXPECT_NEAR(constraint.weight, 0.5f, 0.05f);
    t.StepSeconds(0.3);
    EXPECT_EQ(constraint.weight, 1);
}

// The crate is kinematic and has no gravity, so nothing but the tweens under test moves it.
class BodyMoveTest : public TweenExtSystemTest {
  protected:
    // Calling Body() here loads the scene while the fixture is being constructed, before the test
    // body runs. That works because t belongs to the base class and already exists by then.
    RigidBody& body = Body();

    RigidBody& Body() {
        // An EXPECT, because the ASSERT macros only fit functions that return void and this one
        // returns a reference.
        EXPECT_TRUE(t.LoadScene(R"({"objects": [{"name": "Crate", "transform": {"rotation": [0, 90, 0]},
            "components": [{"type": "RigidBody", "useGravity": false, "isKinematic": true},
                           {"type": "BoxCollider"}]}]})"));
        return *t.world.FindRoot("Crate")->GetComponent<RigidBody>();
    }
};

// The eased value is not used: an ease-out move covers equal distances in equal times.
TEST_F(BodyMoveTest, AMoveRunsAtConstantSpeedWhateverTheEase) {
    TweenExtSystem::TweenMove(body, {0, 0, 6}).SetDuration(1).SetEase(TweenEase::OutExpo);
    t.StepSeconds(0.25);
    const float quarter = body.GetTransform().Position().z;
    // Six units in one second make 1.5 per quarter second. Were OutExpo applied, the body would
    // already be near 4.9, as 1 - 2^-2.5 is about 0.82 of the way.
    EXPECT_NEAR(quarter, 1.5f, 0.15f);
    t.StepSeconds(0.25);
    EXPECT_NEAR(body.GetTransform().Position().z - quarter, 1.5f, 0.15f);
    t.StepSeconds(0.6);
    EXPECT_NEAR(body.GetTransform().Position().z, 6, 0.15f);
}

TEST_F(BodyMoveTest, ALocalMoveGoesAlongTheBodysOwnAxes) {
    TweenExtSystem::TweenLocalPosBy(body, {0, 0, 1});  // forward, which the turn points along +x
    t.StepSeconds(1.1);
    ExpectNear(body.GetTransform().Position(), {1, 0, 0}, 0.05f);
    // Adds 2 to y and must keep the x of 1 that the first move reached.
    TweenExtSystem::TweenPosByY(body, 2).SetDuration(0.5f);
    t.StepSeconds(0.6);
    ExpectNear(body.GetTransform().Position(), {1, 2, 0}, 0.1f);
}

}  // namespace
}  // namespace sw::tween
