// Scenes carry the vector shapes, the post-processing volume and the shape image with every
// field, write them back as they were read, and copies keep them.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/render/PostProcessVolume.h"
#include "platform/scene/Instantiate.h"
#include "platform/shapes/Cone.h"
#include "platform/shapes/Disc.h"
#include "platform/shapes/Line.h"
#include "platform/shapes/Rectangle.h"
#include "platform/shapes/Sphere.h"
#include "platform/shapes/Torus.h"
#include "platform/ui/ShapeImage.h"
#include "tests/support/TestWorld.h"

namespace sw::test {
namespace {

using namespace platform;

// Every field of each component, with values a float holds exactly, so that what is written back
// can be compared with what was read.
const Json COMPONENTS = Json::parse(R"([
  {"type": "Disc", "color": [1, 0.5, 0, 0.75], "kind": "Arc", "radius": 2.5, "thickness": 0.25,
   "dashed": true, "dashSize": 0.5, "dashSpacing": 0.125, "dashOffset": 0.375,
   "angleStart": 0.5, "angleEnd": 3},
  {"type": "Line", "color": [0, 1, 0, 1], "start": [1, 2, 3], "end": [-1, 0, 4], "thickness": 0.0625,
   "dashed": true, "dashSize": 2, "dashSpacing": 1.5, "dashOffset": -0.25},
  {"type": "Rectangle", "color": [0, 0, 1, 0.5], "width": 3, "height": 1.5, "cornerRadius": 0.25,
   "border": true, "thickness": 0.125, "fill": "Vertical",
   "fillColorStart": [1, 0, 0, 1], "fillColorEnd": [0, 0, 1, 0.25]},
  {"type": "Sphere", "color": [1, 1, 1, 0.5], "radius": 0.75},
  {"type": "Torus", "color": [0.5, 0.5, 0.5, 1], "radius": 4, "thickness": 0.5},
  {"type": "Cone", "color": [0.25, 0, 0, 1], "radius": 1.25, "length": 6},
  {"type": "PostProcessVolume", "weight": 0.625, "priority": 3, "isGlobal": false},
  {"type": "ShapeImage", "color": [1, 0, 1, 0.5], "raycastTarget": false, "sprite": "",
   "fill": "Radial", "fillAmount": 0.75, "shape": "Polygon", "strokeWidth": 4, "falloffDistance": 2.5,
   "outlineWidth": 1.5, "outlineColor": [0, 0, 0, 0.5], "useGradient": true,
   "gradientColor": [0, 1, 1, 1], "gradientAngle": 90, "cornerRadius": 8, "radius": 20,
   "sideCount": 6, "inset": 0.5, "tipRadius": 2, "rotation": 45, "tipSize": 12, "offset": -0.25}
])");

// One object per component, named after its type.
Json SceneOf(const Json& components) {
    // Objects are named by component type, so the tests can find each one with FindRoot(type).
    // That works only while no type occurs twice in the list.
    Json objects = Json::array();
    for (const Json& component : components)
        objects.push_back({{"name", component["type"]}, {"components", Json::array({component})}});
    return {{"objects", objects}};
}

// The component of an object of the scene (the one after its transform).
const Component& OnlyComponent(const SceneObject& object) {
    // This relies on SceneOf giving each object a single component. On an object with several, the
    // later ones would go unchecked.
    return *object.Components().at(1);
}

// The entry is taken by value, so the erase works on a copy and COMPONENTS keeps its types. The
// type has to go because WriteFields gives a component's fields without it.
Json WithoutType(Json entry) {
    entry.erase("type");
    return entry;
}

// Finds a root object by name and returns its component of type T. The name is the type for scenes
// built by SceneOf, or whatever a test wrote in its own scene. The reference points into the world
// of t, so it must not be used after t is gone.
template <typename T>
T& Get(TestWorld& t, const char* name) {
    SceneObject* object = t.world.FindRoot(name);
    EXPECT_NE(object, nullptr) << name;
    T* component = object ? object->GetComponent<T>() : nullptr;
    EXPECT_NE(component, nullptr) << name;
    return *component;
}

// Each test gets a new fixture and so loads the whole scene again. Changes made by one test can't
// reach another.
struct ShapesScene : ::testing::Test {
    void SetUp() override {
        // The scene is handed over as text, so loading covers the parsing as well as the fields.
        const Status loaded = t.LoadScene(SceneOf(COMPONENTS).dump());
        // A fatal failure in SetUp keeps the test body from running, so no test looks for objects
        // in a scene that failed to load.
        ASSERT_TRUE(loaded) << loaded.ErrorMessage();
    }
    TestWorld t;
};

// The expected values are spelled out here instead of being taken from COMPONENTS. Two fields
// swapped both in reading and in writing would still pass the round trip below, but not this test.
TEST_F(ShapesScene, FieldsReachTheirMembers) {
    const auto& disc = Get<Disc>(t, "Disc");
    EXPECT_EQ(disc.color, (Color{1, 0.5f, 0, 0.75f}));
    EXPECT_EQ(disc.kind, DiscKind::Arc);
    EXPECT_FLOAT_EQ(disc.radius, 2.5f);
    EXPECT_FLOAT_EQ(disc.thickness, 0.25f);
    EXPECT_TRUE(disc.dashed);
    // Size, spacing and offset differ from one another (0.5, 0.125, 0.375), so a mix-up among them
    // shows.
    EXPECT_FLOAT_EQ(disc.dashSize, 0.5f);
    EXPECT_FLOAT_EQ(disc.dashSpacing, 0.125f);
    EXPECT_FLOAT_EQ(disc.dashOffset, 0.375f);
    EXPECT_FLOAT_EQ(disc.angleStart, 0.5f);
    EXPECT_FLOAT_EQ(disc.angleEnd, 3);

    // The line's color and dashed flag aren't checked here; the round trip compares them.
    const auto& line = Get<Line>(t, "Line");
    EXPECT_EQ(line.start, Vec3(1, 2, 3));
    EXPECT_EQ(line.end, Vec3(-1, 0, 4));
    EXPECT_FLOAT_EQ(line.thickness, 0.0625f);
    EXPECT_FLOAT_EQ(line.dashSize, 2);
    EXPECT_FLOAT_EQ(line.dashSpacing, 1.5f);
    // A negative offset has to arrive with its sign, not clamped to zero.
    EXPECT_FLOAT_EQ(line.dashOffset, -0.25f);

    const auto& rect = Get<Rectangle>(t, "Rectangle");
    EXPECT_FLOAT_EQ(rect.width, 3);
    EXPECT_FLOAT_EQ(rect.height, 1.5f);
    EXPECT_FLOAT_EQ(rect.cornerRadius, 0.25f);
    EXPECT_TRUE(rect.border);
    EXPECT_FLOAT_EQ(rect.thickness, 0.125f);
    EXPECT_EQ(rect.fill, RectangleFill::Vertical);
    EXPECT_EQ(rect.fillColorStart, (Color{1, 0, 0, 1}));
    EXPECT_EQ(rect.fillColorEnd, (Color{0, 0, 1, 0.25f}));

    EXPECT_FLOAT_EQ(Get<Sphere>(t, "Sphere").radius, 0.75f);
    EXPECT_FLOAT_EQ(Get<Torus>(t, "Torus").radius, 4);
    EXPECT_FLOAT_EQ(Get<Torus>(t, "Torus").thickness, 0.5f);
    EXPECT_FLOAT_EQ(Get<Cone>(t, "Cone").radius, 1.25f);
    EXPECT_FLOAT_EQ(Get<Cone>(t, "Cone").length, 6);
    EXPECT_EQ(Get<Cone>(t, "Cone").color, (Color{0.25f, 0, 0, 1}));

    const auto& volume = Get<PostProcessVolume>(t, "PostProcessVolume");
    // The weight is read through an accessor because the volume limits it to 0..1. 0.625 lies
    // inside that range and must come through unchanged.
    EXPECT_FLOAT_EQ(volume.Weight(), 0.625f);
    EXPECT_FLOAT_EQ(volume.priority, 3);
    EXPECT_FALSE(volume.isGlobal);

    const auto& image = Get<ShapeImage>(t, "ShapeImage");
    EXPECT_EQ(image.color, (Color{1, 0, 1, 0.5f}));
    EXPECT_EQ(image.fill, ImageFill::Radial);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.75f);
    EXPECT_EQ(image.shape, ImageShape::Polygon);
    EXPECT_FLOAT_EQ(image.strokeWidth, 4);
    EXPECT_FLOAT_EQ(image.falloffDistance, 2.5f);
    EXPECT_FLOAT_EQ(image.outlineWidth, 1.5f);
    EXPECT_EQ(image.outlineColor, (Color{0, 0, 0, 0.5f}));
    EXPECT_TRUE(image.useGradient);
    EXPECT_EQ(image.gradientColor, (Color{0, 1, 1, 1}));
    EXPECT_FLOAT_EQ(image.gradientAngle, 90);
    EXPECT_FLOAT_EQ(image.cornerRadius, 8);
    EXPECT_FLOAT_EQ(image.radius, 20);
    EXPECT_EQ(image.sideCount, 6);
    EXPECT_FLOAT_EQ(image.inset, 0.5f);
    EXPECT_FLOAT_EQ(image.tipRadius, 2);
    EXPECT_FLOAT_EQ(image.rotation, 45);
    EXPECT_FLOAT_EQ(image.tipSize, 12);
    EXPECT_FLOAT_EQ(image.offset, -0.25f);
    // Asking for the base type must find the derived component, so code that looks for a UIImage
    // also meets shape images.
    EXPECT_NE(t.world.FindRoot("ShapeImage")->GetComponent<UIImage>(), nullptr)
        << "a shape image is an image";
}

// Goes round twice: the loaded components are written and compared, then a second scene is built
// from what was written, loaded and compared again.
TEST_F(ShapesScene, WrittenBackAsReadAndLoadedAgainAlike) {
    Json written = Json::array();
    for (const Json& entry : COMPONENTS) {
        const SceneObject* object = t.world.FindRoot(entry["type"].get<std::string>());
        ASSERT_NE(object, nullptr) << entry["type"];
        const Json fields = WriteFields(OnlyComponent(*object));
        // Whole JSON objects are compared, so a field that is missing, extra or changed fails
        // without being named here.
        EXPECT_EQ(fields, WithoutType(entry)) << entry["type"];
        Json again = fields;
        // The written fields carry no type, but SceneOf needs it for the object's name and the
        // loader to know which component to make.
        again["type"] = entry["type"];
        written.push_back(again);
    }
    // A second world makes sure the lookups below find reloaded objects and not those of the first
    // load.
    TestWorld reloaded;
    const Status loaded = reloaded.LoadScene(SceneOf(written).dump());
    ASSERT_TRUE(loaded) << loaded.ErrorMessage();
    for (const Json& entry : COMPONENTS) {
        const SceneObject* object = reloaded.world.FindRoot(entry["type"].get<std::string>());
        ASSERT_NE(object, nullptr) << entry["type"];
        // Compared with the source again, not with the written JSON, so both trips are held to the
        // same values.
        EXPECT_EQ(WriteFields(OnlyComponent(*object)), WithoutType(entry)) << entry["type"];
    }
}

TEST_F(ShapesScene, CopiesKeepEveryField) {
    for (const Json& entry : COMPONENTS) {
        const SceneObject* object = t.world.FindRoot(entry["type"].get<std::string>());
        ASSERT_NE(object, nullptr) << entry["type"];
        // The copy is used through the returned reference, since the original is still in the same
        // world and a lookup by name could find that one instead.
        const SceneObject& copy = Instantiate(*object);
        EXPECT_EQ(WriteFields(OnlyComponent(copy)), WithoutType(entry)) << entry["type"];
    }
}

TEST(ShapeDefaults, AFreshDiscIsAWholeCircleAndUnknownKindsAreErrors) {
    TestWorld t;
    // Only the type is given, so every value checked below is the component's default.
    ASSERT_TRUE(t.LoadScene(R"({"objects": [{"name": "Ring", "components": [{"type": "Disc"}]}]})"));
    const auto& disc = Get<Disc>(t, "Ring");
    EXPECT_EQ(disc.kind, DiscKind::Disc);
    EXPECT_FLOAT_EQ(disc.angleStart, 0);
    // Angles are in radians: a whole turn is 2 pi, about 6.283.
    EXPECT_FLOAT_EQ(disc.angleEnd, 2 * std::numbers::pi_v<float>);
    EXPECT_EQ(disc.color, (Color{1, 1, 1, 1}));

    TestWorld bad;
    const Status loaded = bad.LoadScene(
        R"({"objects": [{"name": "Ring", "components": [{"type": "Disc", "kind": "Donut"}]}]})");
    ASSERT_FALSE(loaded);
    // The message has to name the offending field, so that whoever wrote the scene can find it.
    EXPECT_NE(loaded.ErrorMessage().find("kind"), std::string::npos) << loaded.ErrorMessage();
    EXPECT_EQ(bad.world.FindRoot("Ring"), nullptr) << "nothing half-built is left";
}

// The limit must hold on both ways in: loading a scene and calling SetWeight.
TEST(PostProcessVolumeWeight, StaysWithinZeroAndOne) {
    TestWorld t;
    ASSERT_TRUE(t.LoadScene(R"({"objects": [
      {"name": "Over", "components": [{"type": "PostProcessVolume", "weight": 1.5}]},
      {"name": "Under", "components": [{"type": "PostProcessVolume", "weight": -2}]}]})"));
    // 1.5 comes down to 1, and below -2 comes up to 0.
    EXPECT_FLOAT_EQ(Get<PostProcessVolume>(t, "Over").Weight(), 1) << "a scene's weight is clamped";
    auto& volume = Get<PostProcessVolume>(t, "Under");
    EXPECT_FLOAT_EQ(volume.Weight(), 0);
    volume.SetWeight(0.25f);
    EXPECT_FLOAT_EQ(volume.Weight(), 0.25f);
    // NaN fails every ordered comparison, so a plain clamp could let it through. Here it has to
    // end up as 0.
    volume.SetWeight(std::nanf(""));
    EXPECT_FLOAT_EQ(volume.Weight(), 0);
    // Also shows that the NaN before it left nothing behind: 7 is limited to 1 as usual.
    volume.SetWeight(7);
    EXPECT_FLOAT_EQ(volume.Weight(), 1);
}

}  // namespace
}  // namespace sw::test
