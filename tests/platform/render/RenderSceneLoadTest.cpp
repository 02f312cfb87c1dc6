// Scenes carry the render, animation, camera-rig and user-interface components with their fields.

#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/camera_rig/CameraBrain.h"
#include "platform/camera_rig/CameraImpulse.h"
#include "platform/camera_rig/VirtualCamera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/scene/Instantiate.h"
#include "platform/ui/OnScreenJoystick.h"
#include "platform/ui/UIGroup.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "tests/support/TestWorld.h"

namespace sw::test {
namespace {

using namespace platform;

// One scene shared by the Level tests. Some fields are left out on purpose so that defaults show,
// such as CrateB's mesh and the bar's anchorMax, and the bar's fillAmount of 1.5 is out of range
// to exercise clamping. Both crates name the same material asset, while Belt writes its material
// inline. Cam follows Character by object name, so renaming that object also means changing the
// reference.
constexpr const char* LEVEL = R"({"objects": [
  {"name": "CrateA", "components": [{"type": "MeshRenderer", "mesh": "Cylinder", "castShadows": false,
                                     "material": "asset:materials/crate.json"}]},
  {"name": "CrateB", "components": [{"type": "MeshRenderer", "material": "asset:materials/crate.json"}]},
  {"name": "Belt", "components": [{"type": "MeshRenderer", "mesh": "Plane",
      "material": {"shader": "Unlit", "colors": {"_BaseColor": "#00ff00"}, "floats": {"EDGE_1": 0.5},
                   "vectors": {"_Wind": [1, 0, 0, 0]},
                   "textures": {"_BaseMap": {"texture": "textures/belt.png", "tiling": [1, 4], "offset": [0, 0.5]}}}}]},
  {"name": "Icon", "components": [{"type": "SpriteRenderer", "sprite": "sprites/coin.png", "color": [1, 1, 0, 1],
                                   "flipX": true, "sortingOrder": 3}]},
  {"name": "Label", "components": [{"type": "WorldText", "text": "LV1", "fontSize": 0.5, "alignment": "Left"}]},
  {"name": "Burst", "components": [{"type": "ParticleEffect", "duration": 2, "loop": true, "playOnAwake": true}]},
  {"name": "Character", "components": [{"type": "Animator", "controller": "asset:anim/character.json", "speed": 2}]},
  {"name": "Main Camera", "components": [{"type": "CameraBrain", "blendTime": 1.5, "blendStyle": "Linear"}]},
  {"name": "Cam", "components": [{"type": "VirtualCamera", "priority": 7, "follow": "Character",
      "followOffset": [0, 2, 0], "cameraDistance": 12, "damping": 0.3,
      "lens": {"fieldOfView": 35, "orthographic": true, "orthographicSize": 14.2}}]},
  {"name": "Shake", "components": [{"type": "CameraImpulseSource", "amplitude": 3, "defaultVelocity": [1, 0, 0]}]},
  {"name": "Canvas", "components": [{"type": "UIGroup", "alpha": 0.5}], "children": [
    {"name": "Bar", "components": [
      {"type": "UIRect", "anchoredPosition": [10, 20], "sizeDelta": [300, 40], "anchorMin": [0, 0], "pivot": [0, 0.5]},
      {"type": "UIImage", "color": [0, 0, 0, 0.8], "fill": "Horizontal", "fillAmount": 1.5, "raycastTarget": false}]},
    {"name": "Coins", "components": [{"type": "UIText", "text": "12", "fontSize": 48, "alignment": "Right"}]},
    {"name": "Stick", "components": [{"type": "OnScreenJoystick", "radius": 0.2, "deadZone": 0.25,
                                      "keyboardAxes": false}]}
  ]}
]})";

// Finds a component by object path and type. The part before the first slash names a root object
// and the rest is looked up below it: "Canvas/Bar" finds root Canvas, then its child Bar. The
// checks are EXPECT rather than ASSERT because the fatal form returns without a value and cannot
// be used in a function that returns a reference.
template <typename T>
T& Get(TestWorld& t, std::string_view path) {
    // Without a slash this is npos, and substr(0, npos) gives the whole path as the root's name.
    const auto slash = path.find('/');
    SceneObject* root = t.world.FindRoot(path.substr(0, slash));
    EXPECT_NE(root, nullptr) << path;
    Transform* node = slash == std::string_view::npos
                          ? &root->GetTransform()
                          : root->GetTransform().Find(std::string(path.substr(slash + 1)));
    EXPECT_NE(node, nullptr) << path;
    T* component = node->GetSceneObject().GetComponent<T>();
    EXPECT_NE(component, nullptr) << path;
    return *component;
}

// Loads LEVEL into a new world for each test, so a test may change materials or fill amounts
// without affecting the others.
struct Level : ::testing::Test {
    void SetUp() override {
        const Status loaded = t.LoadScene(LEVEL);
        // A fatal failure in SetUp makes the test framework skip the test body, so the look-ups
        // never run on a scene that did not load.
        ASSERT_TRUE(loaded) << loaded.ErrorMessage();
    }
    TestWorld t;
};

TEST_F(Level, RenderersAndTheirMaterials) {
    auto& crateA = Get<MeshRenderer>(t, "CrateA");
    auto& crateB = Get<MeshRenderer>(t, "CrateB");
    EXPECT_EQ(crateA.mesh, PrimitiveMesh::Cylinder);
    EXPECT_FALSE(crateA.castShadows);
    // CrateB gives no mesh, so it shows the default.
    EXPECT_EQ(crateB.mesh, PrimitiveMesh::Cube);
    // This compares pointers, not contents, and must come before crateA takes its own copy below.
    EXPECT_EQ(crateA.SharedMaterial(), crateB.SharedMaterial()) << "one asset, one material";
    EXPECT_EQ(crateA.GetMaterial().GetColor(), (Color{0.8f, 0.5f, 0.2f, 1}));
    EXPECT_FLOAT_EQ(crateA.GetMaterial().GetFloat("_Smoothness"), 0.25f);
    // While the crate still uses the shared asset, its material is written back as the same
    // reference string that the scene had.
    EXPECT_EQ(WriteFields(crateA, {"material"})["material"], "asset:materials/crate.json");
    crateA.GetOwnMaterial().SetColor({1, 0, 0, 1});
    // The asset's colour is still there for crateB, which shows that the red went into crateA's
    // copy.
    EXPECT_EQ(crateB.GetMaterial().GetColor(), (Color{0.8f, 0.5f, 0.2f, 1}));
    // A changed copy can no longer be described by the asset's path, so it is written out in full
    // as an object.
    EXPECT_TRUE(WriteFields(crateA, {"material"})["material"].is_object())
        << "its own copy is no longer the asset";

    // Each group of the inline material, from shader and colours to textures, must arrive under
    // its own property name. "#00ff00" reads as (0, 1, 0, 1), with alpha filled in as 1.
    const Material& belt = Get<MeshRenderer>(t, "Belt").GetMaterial();
    EXPECT_EQ(belt.shader, "Unlit");
    EXPECT_EQ(belt.GetColor(), (Color{0, 1, 0, 1}));
    EXPECT_FLOAT_EQ(belt.GetFloat("EDGE_1"), 0.5f);
    EXPECT_EQ(belt.GetVector("_Wind"), Vec4(1, 0, 0, 0));
    EXPECT_EQ(belt.GetTexture("_BaseMap"), "textures/belt.png");
    EXPECT_EQ(belt.GetTextureScale("_BaseMap"), Vec2(1, 4));
    EXPECT_EQ(belt.GetTextureOffset("_BaseMap"), Vec2(0, 0.5f));

    // Copies of an object share its inline material, as renderers do.
    SceneObject& copy = Instantiate(Get<MeshRenderer>(t, "Belt").GetSceneObject());
    // Again a comparison of pointers: an equal but separate material would fail.
    EXPECT_EQ(copy.GetComponent<MeshRenderer>()->SharedMaterial(),
              Get<MeshRenderer>(t, "Belt").SharedMaterial());

    auto& icon = Get<SpriteRenderer>(t, "Icon");
    EXPECT_EQ(icon.sprite, "sprites/coin.png");
    EXPECT_EQ(icon.color, (Color{1, 1, 0, 1}));
    EXPECT_TRUE(icon.flipX);
    // The scene sets flipX alone, so this guards against one flag spilling into the other.
    EXPECT_FALSE(icon.flipY);
    EXPECT_EQ(icon.sortingOrder, 3);
    // Looking up the base type must find the derived component, so code that handles renderers in
    // general also meets sprites.
    EXPECT_NE(t.world.FindRoot("Icon")->GetComponent<Renderer>(), nullptr)
        << "a sprite renderer is a renderer";

    auto& label = Get<WorldText>(t, "Label");
    EXPECT_EQ(label.text, "LV1");
    EXPECT_FLOAT_EQ(label.fontSize, 0.5f);
    EXPECT_EQ(label.alignment, TextAlignment::Left);

    auto& burst = Get<ParticleEffect>(t, "Burst");
    EXPECT_FLOAT_EQ(burst.duration, 2);
    EXPECT_TRUE(burst.loop);
    EXPECT_TRUE(burst.IsPlaying()) << "played as the scene woke";
}

TEST_F(Level, AnimatorAndCameraRig) {
    auto& animator = Get<Animator>(t, "Character");
    EXPECT_FLOAT_EQ(animator.speed, 2);
    // The scene names no state. This one comes from the controller asset, so it shows that the
    // asset was loaded and its starting state entered.
    EXPECT_EQ(animator.CurrentState(), "Idle");

    auto& brain = Get<CameraBrain>(t, "Main Camera");
    EXPECT_FLOAT_EQ(brain.blendTime, 1.5f);
    EXPECT_EQ(brain.blendStyle, CameraBlendStyle::Linear);

    auto& cam = Get<VirtualCamera>(t, "Cam");
    EXPECT_EQ(cam.priority, 7);
    // The name in the scene has become a reference to that object's transform, compared here by
    // address.
    EXPECT_EQ(cam.follow.Get(), &t.world.FindRoot("Character")->GetTransform());
    EXPECT_EQ(cam.followOffset, Vec3(0, 2, 0));
    EXPECT_FLOAT_EQ(cam.cameraDistance, 12);
    EXPECT_FLOAT_EQ(cam.damping, 0.3f);
    EXPECT_FLOAT_EQ(cam.lens.fieldOfView, 35);
    EXPECT_TRUE(cam.lens.orthographic);
    EXPECT_FLOAT_EQ(cam.lens.orthographicSize, 14.2f);
    // The brain takes its lens from the virtual cameras as the world steps, so it needs a frame
    // before it can be asked.
    t.Step();
    // Cam is the scene's one virtual camera, and its full 14.2 is there after a single step
    // despite the 1.5 s blend time: the first camera is taken over at once, not blended in.
    EXPECT_FLOAT_EQ(brain.CurrentLens().orthographicSize, 14.2f);

    auto& shake = Get<CameraImpulseSource>(t, "Shake");
    EXPECT_FLOAT_EQ(shake.amplitude, 3);
    EXPECT_EQ(shake.defaultVelocity, Vec3(1, 0, 0));
}

TEST_F(Level, UserInterface) {
    EXPECT_FLOAT_EQ(Get<UIGroup>(t, "Canvas").alpha, 0.5f);
    auto& rect = Get<UIRect>(t, "Canvas/Bar");
    EXPECT_EQ(rect.anchoredPosition, Vec2(10, 20));
    EXPECT_EQ(rect.sizeDelta, Vec2(300, 40));
    EXPECT_EQ(rect.anchorMin, Vec2(0, 0));
    // The scene gives anchorMin but not anchorMax, so this is the default and must not follow its
    // partner.
    EXPECT_EQ(rect.anchorMax, Vec2(0.5f, 0.5f));
    EXPECT_EQ(rect.pivot, Vec2(0, 0.5f));

    // Bar carries a UIRect and a UIImage, and Get picks between them by type.
    auto& bar = Get<UIImage>(t, "Canvas/Bar");
    EXPECT_EQ(bar.color, (Color{0, 0, 0, 0.8f}));
    EXPECT_EQ(bar.fill, ImageFill::Horizontal);
    EXPECT_FLOAT_EQ(bar.FillAmount(), 1) << "a scene's fill is clamped like a written one";
    EXPECT_FALSE(bar.raycastTarget);
    // The setter clamps at the low end as well: -2 becomes 0, while 0.3 below is inside the range
    // and kept.
    bar.SetFillAmount(-2);
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0);
    bar.SetFillAmount(0.3f);
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.3f);

    auto& coins = Get<UIText>(t, "Canvas/Coins");
    EXPECT_EQ(coins.text, "12");
    EXPECT_FLOAT_EQ(coins.fontSize, 48);
    EXPECT_EQ(coins.alignment, TextAlignment::Right);

    auto& stick = Get<OnScreenJoystick>(t, "Canvas/Stick");
    EXPECT_FLOAT_EQ(stick.radius, 0.2f);
    EXPECT_FLOAT_EQ(stick.deadZone, 0.25f);
    EXPECT_FALSE(stick.keyboardAxes);
}

// Each case breaks the material in a different way: an asset of another kind, a path without its
// asset: prefix, an unreadable colour, an unknown key, and a value of the wrong JSON type. Loading
// must fail with a message that leads the scene's author to the mistake.
TEST(RenderSceneLoad, BadMaterialsAreErrorsThatNameTheField) {
    struct Case {
        // Raw JSON text pasted into the scene as it stands, so the string cases carry their own
        // quotes inside the literal.
        const char* material;
        const char* says;
    };
    const Case cases[] = {
        {R"("asset:materials/not_a_material.json")", "is not a material"},
        {R"("materials/crate.json")", "asset:PATH"},
        {R"({"colors": {"_BaseColor": "red"}})", "colors"},
        {R"({"glow": 1})", "glow"},
        {"3", "material object"},
    };
    for (const Case& c : cases) {
        TestWorld t;
        // The closing text ends the component, the component list, the object, the object list and
        // the scene, in that order. A slip here would make the scene fail to parse instead of
        // failing on its material.
        const std::string scene =
            std::string(
                R"({"objects": [{"name": "Bad", "components": [{"type": "MeshRenderer", "material": )") +
            c.material + "}]}]}";
        const Status loaded = t.LoadScene(scene);
        ASSERT_FALSE(loaded) << c.material;
        // Two checks on one message: it must name the field, and also say what is wrong with this
        // particular value.
        EXPECT_NE(loaded.ErrorMessage().find("material"), std::string::npos) << loaded.ErrorMessage();
        EXPECT_NE(loaded.ErrorMessage().find(c.says), std::string::npos) << loaded.ErrorMessage();
        // The object comes before its faulty component in the scene text, so a failed load must
        // not leave it behind in the world.
        EXPECT_EQ(t.world.FindRoot("Bad"), nullptr) << "nothing half-built is left";
    }
}

}  // namespace
}  // namespace sw::test
