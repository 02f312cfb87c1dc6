/*
 * Checks a material's named properties, how renderers share or copy a material, and how two
 * materials blend. Renderers given the same pointer see each other's changes until GetOwnMaterial
 * gives one of them a private copy, which SetSharedMaterial drops again. The colour tween relies
 * on that split to leave other objects alone. SetLerp must also give the right result when its
 * target is one of its sources.
 */
#include <gtest/gtest.h>

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween_engine/TweenEngine.h"
#include "tests/support/TestWorld.h"

namespace sw::test {
namespace {

using platform::Color;
using platform::Material;
using platform::MeshRenderer;
using platform::Vec2;
using platform::Vec4;

constexpr Color RED{1, 0, 0, 1};
constexpr Color BLUE{0, 0, 1, 1};

TEST(Material, NamedPropertiesAndTheirDefaults) {
    Material m;
    EXPECT_EQ(m.GetColor(), (Color{1, 1, 1, 1})) << "the main colour starts white";
    EXPECT_EQ(m.GetColor(Material::EMISSION_COLOR), (Color{0, 0, 0, 0})) << "other colours start clear";
    EXPECT_EQ(m.GetFloat("EDGE_1"), 0);
    EXPECT_EQ(m.GetTextureScale(Material::MAIN_TEXTURE), Vec2(1, 1));
    EXPECT_EQ(m.GetTextureOffset(Material::MAIN_TEXTURE), Vec2(0, 0));
    // The GetFloat above must not have created the property: reading a default leaves the material
    // unchanged.
    EXPECT_FALSE(m.HasProperty("EDGE_1"));

    m.SetColor(RED);
    m.SetColor("MAIN_COLOR", BLUE);
    m.SetFloat("EDGE_1", 0.4f);
    m.SetVector("_Wind", {1, 2, 3, 4});
    m.SetTextureOffset(Material::MAIN_TEXTURE, {0, 2.5f});
    m.SetTextureScale("_DetailMap", {3, 3});
    EXPECT_EQ(m.GetColor("_BaseColor"), RED) << "the main colour is the named _BaseColor";
    EXPECT_EQ(m.GetColor("MAIN_COLOR"), BLUE);
    EXPECT_FLOAT_EQ(m.GetFloat("EDGE_1"), 0.4f);
    EXPECT_EQ(m.GetVector("_Wind"), Vec4(1, 2, 3, 4));
    EXPECT_EQ(m.GetTextureOffset(Material::MAIN_TEXTURE), Vec2(0, 2.5f));
    EXPECT_EQ(m.GetTextureScale(Material::MAIN_TEXTURE), Vec2(1, 1)) << "setting the offset keeps the tiling";
    EXPECT_EQ(m.GetTextureOffset("_DetailMap"), Vec2(0, 0));
    EXPECT_TRUE(m.HasProperty("EDGE_1"));
    // Only a tiling was set for this map, with no image, and that is enough for the property to
    // exist.
    EXPECT_TRUE(m.HasProperty("_DetailMap"));
}

TEST(Material, RenderersShareUntilOneTakesItsOwn) {
    TestWorld t;
    MeshRenderer& a = t.world.CreateObject("A").AddComponent<MeshRenderer>();
    MeshRenderer& b = t.world.CreateObject("B").AddComponent<MeshRenderer>();
    auto shared = std::make_shared<Material>();
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);

    a.GetMaterial().SetColor(RED);
    EXPECT_EQ(b.GetMaterial().GetColor(), RED) << "a shared material changes for everyone";

    Material& own = a.GetOwnMaterial();
    EXPECT_TRUE(a.HasOwnMaterial());
    EXPECT_EQ(own.GetColor(), RED) << "the copy starts as the shared one";
    own.SetColor(BLUE);
    EXPECT_EQ(b.GetMaterial().GetColor(), RED);
    EXPECT_EQ(shared->GetColor(), RED);
    EXPECT_EQ(&a.GetOwnMaterial(), &own) << "later calls give the same copy";
    // Once a copy exists, GetMaterial returns it too, so later writes through either call reach
    // this object alone.
    EXPECT_EQ(&a.GetMaterial(), &own);

    // The copy is blue at this point. Assigning the shared material again discards it, so the
    // colour goes back to red.
    a.SetSharedMaterial(shared);
    EXPECT_FALSE(a.HasOwnMaterial());
    EXPECT_EQ(a.GetMaterial().GetColor(), RED);
    a.SetSharedMaterial(nullptr);
    EXPECT_EQ(a.GetMaterial().GetColor(), (Color{1, 1, 1, 1})) << "null is a fresh default material";
}

TEST(Material, AColourTweenRecoloursOnlyItsOwnObject) {
    TestWorld t;
    MeshRenderer& tweened = t.world.CreateObject("Tweened").AddComponent<MeshRenderer>();
    MeshRenderer& other = t.world.CreateObject("Other").AddComponent<MeshRenderer>();
    auto shared = std::make_shared<Material>();
    shared->SetColor(RED);
    tweened.SetSharedMaterial(shared);
    other.SetSharedMaterial(shared);
    // The tween lasts 0.1 s, which is 6 frames at 60 per second, so 10 steps carry it past its end
    // and the colour must equal the target exactly.
    platform::TweenEngine::Of(t.world).ColorTween(tweened.GetSceneObject(), BLUE, 0.1f);
    t.Step(10);
    EXPECT_EQ(tweened.GetMaterial().GetColor(), BLUE);
    EXPECT_EQ(other.GetMaterial().GetColor(), RED);
}

TEST(Material, LerpBlendsEveryPropertyEitherSideHas) {
    Material org;
    org.SetColor(RED);
    org.SetFloat("_Glow", 1);
    org.SetTexture(Material::MAIN_TEXTURE, "textures/a.png");
    Material flash;
    flash.SetColor(BLUE);
    flash.SetColor(Material::EMISSION_COLOR, {2, 2, 2, 2});
    flash.SetFloat("_Glow", 3);
    flash.SetTextureOffset(Material::MAIN_TEXTURE, {0, 1});
    flash.SetTexture(Material::MAIN_TEXTURE, "textures/b.png");

    Material m;
    // A quarter of the way: red goes from 1 to 0.75, blue from 0 to 0.25, and _Glow from 1 to 1 +
    // 0.25 * 2 = 1.5. A property that one side lacks blends from that side's default.
    m.SetLerp(org, flash, 0.25f);
    EXPECT_EQ(m.GetColor(), (Color{0.75f, 0, 0.25f, 1}));
    EXPECT_EQ(m.GetColor(Material::EMISSION_COLOR), (Color{0.5f, 0.5f, 0.5f, 0.5f}))
        << "from org's clear default";
    EXPECT_FLOAT_EQ(m.GetFloat("_Glow"), 1.5f);
    EXPECT_EQ(m.GetTextureOffset(Material::MAIN_TEXTURE), Vec2(0, 0.25f));
    EXPECT_EQ(m.GetTexture(Material::MAIN_TEXTURE), "textures/a.png") << "images switch, they do not blend";
    m.SetLerp(org, flash, 0.75f);
    EXPECT_EQ(m.GetTexture(Material::MAIN_TEXTURE), "textures/b.png");

    // In place, as a flash does with a renderer's own material.
    Material own = org;
    // The target is also the first source, so no source value may be lost before it has been read.
    own.SetLerp(own, flash, 1);
    EXPECT_EQ(own.GetColor(), BLUE);
    EXPECT_FLOAT_EQ(own.GetFloat("_Glow"), 3);
    // Now the target is the second source. It still holds the flash's emission colour, which org
    // lacks, so a blend of 0 has to bring that back to clear rather than skip it.
    own.SetLerp(org, own, 0);
    EXPECT_EQ(own.GetColor(), RED);
    EXPECT_EQ(own.GetColor(Material::EMISSION_COLOR), (Color{0, 0, 0, 0}));
}

}  // namespace
}  // namespace sw::test
