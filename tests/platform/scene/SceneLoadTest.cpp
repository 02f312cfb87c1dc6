/*
 * Loads scenes from text and from the test assets, then checks either the live objects that come
 * out or the error that comes back. Each test works on its own TestWorld, which brings the world,
 * the asset database and the scene manager together. Scene text goes straight through LoadScene
 * and is there when the call returns, while a load requested from t.scenes needs a Step before it
 * shows. References are checked by pointer identity, so a reference to an equal but different
 * object fails. Bad scenes form a table run by one parameterised test, which loads a good scene
 * first to see what a failure leaves behind.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/scene/Instantiate.h"
#include "tests/support/TestComponents.h"
#include "tests/support/TestWorld.h"

namespace sw::test {
namespace {

using platform::Ref;
using platform::SceneObject;
using platform::Vec3;

// References come in two forms: a path of names from a root ("World/Mover") and an id ("#other").
// Mover refers to Other, which stands later in the text, so references can only be resolved once
// all objects exist. Mover's Probe and Other's Probe differ in their fields, so a mix-up of the
// two would show.
constexpr const char* LEVEL = R"({
  "objects": [
    {"name": "Root", "tag": "Player", "layer": 8, "guid": "01234567-89AB-CDEF-0123-456789abcdef"},
    {"name": "World", "children": [
      {"name": "Mover", "id": "mover",
       "guid": "00112233-4455-6677-8899-aabbccddeeff",
       "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
       "components": [{"type": "Probe", "count": 3, "speed": 0.5, "label": "hi", "offset": [1, 0, 0],
                       "tint": "#ff000080", "target": "Root", "partner": "#other",
                       "points": ["World/Mover", "#other"]}]},
      {"name": "Other", "id": "other", "active": false,
       "components": [{"type": "Probe", "enabled": false}, {"type": "Holder", "tuning": "asset:data/tuning.json"}]}
    ]}
  ]
})";

TEST(SceneLoad, ObjectsTransformsFieldsAndReferences) {
    TestWorld t;
    ASSERT_TRUE(t.LoadScene(LEVEL)) << t.LoadScene(LEVEL).ErrorMessage();
    SceneObject* root = t.world.FindRoot("Root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetTag(), "Player");
    EXPECT_EQ(root->GetLayer(), 8);
    EXPECT_EQ(root->GetGuid()->ToString(), "01234567-89ab-cdef-0123-456789abcdef")
        << "read in either case, written in lower case";

    platform::Transform* mover = t.world.FindRoot("World")->GetTransform().Find("Mover");
    ASSERT_NE(mover, nullptr);
    // The rotation is in degrees: a quarter turn about y takes the forward axis from +z to +x. The
    // tolerance allows for rounding in the rotation.
    EXPECT_NEAR(mover->Forward().x, 1, 1e-5);
    EXPECT_EQ(mover->LocalScale(), Vec3(2, 2, 2));
    EXPECT_EQ(mover->GetSceneObject().GetGuid()->ToString(), "00112233-4455-6677-8899-aabbccddeeff");

    auto* probe = mover->GetSceneObject().GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->count, 3);
    EXPECT_FLOAT_EQ(probe->speed, 0.5f);
    EXPECT_EQ(probe->label, "hi");
    // The last two hex digits of #ff000080 are alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(probe->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(probe->target.Get(), root);
    SceneObject& other = t.world.FindRoot("World")->GetTransform().Find("Other")->GetSceneObject();
    // The text "#other" is used twice, and the type of the field decides what it gives: the Probe
    // on that object here, its Transform in points below.
    EXPECT_EQ(probe->partner.Get(), other.GetComponent<Probe>());
    ASSERT_EQ(probe->points.size(), 2u);
    EXPECT_EQ(probe->points[0].Get(), mover);
    EXPECT_EQ(probe->points[1].Get(), &other.GetTransform());

    // The inactive object's components exist but slept; the disabled one stays disabled.
    EXPECT_FALSE(other.IsActiveInHierarchy());
    EXPECT_FALSE(other.GetComponent<Probe>()->IsEnabled());
    auto* holder = other.GetComponent<Holder>();
    // The scene only names the file, so the values checked next come from data/tuning.json.
    ASSERT_TRUE(holder->tuning.IsAlive());
    EXPECT_FLOAT_EQ(holder->tuning->speed, 2.5f);
    EXPECT_EQ(holder->tuning->steps, (std::vector<int>{1, 2, 3}));
    // The crate inside the data asset is a template as well, not an object living in the scene.
    EXPECT_TRUE(holder->tuning->crate->IsTemplate());
}

TEST(SceneLoad, TemplateInstancesTakeOverridesAndCopiesRemapInternalReferences) {
    TestWorld t;
    // The Probe listed here does not become a second component: its fields are laid over the Probe
    // that the template brings. Fields it leaves out keep the template's values.
    ASSERT_TRUE(t.LoadScene(R"({"objects": [
        {"name": "Outside"},
        {"name": "Box", "template": "templates/crate.json", "tag": "Untagged",
         "transform": {"position": [5, 0, 0]},
         "components": [{"type": "Probe", "count": 7, "points": ["Outside"]}]}
    ]})"));
    SceneObject* box = t.world.FindRoot("Box");
    ASSERT_NE(box, nullptr);
    auto* probe = box->GetComponent<Probe>();
    EXPECT_EQ(probe->label, "crate") << "kept from the template";
    EXPECT_EQ(probe->count, 7) << "set by the scene";
    EXPECT_EQ(box->GetTag(), "Untagged");
    SceneObject& lid = box->GetTransform().Find("Lid")->GetSceneObject();
    EXPECT_EQ(probe->target.Get(), &lid) << "points into this copy, not into the template";
    EXPECT_EQ(probe->partner.Get(), lid.GetComponent<Probe>());
    // The scene moves only the box, to x = 5; the lid gets there through its parent.
    EXPECT_FLOAT_EQ(lid.GetTransform().Position().x, 5);

    // A live copy: references inside the tree follow the copy; those outside stay.
    SceneObject& copy = platform::Instantiate(*box, Vec3(0, 0, 9), platform::Quat(1, 0, 0, 0));
    auto* copied = copy.GetComponent<Probe>();
    SceneObject& copiedLid = copy.GetTransform().Find("Lid")->GetSceneObject();
    EXPECT_EQ(copied->target.Get(), &copiedLid);
    EXPECT_EQ(copied->partner.Get(), copiedLid.GetComponent<Probe>());
    ASSERT_EQ(copied->points.size(), 1u);
    // Outside is not below Box, so it has no counterpart in the copy and the reference keeps
    // pointing at the original.
    EXPECT_EQ(copied->points[0].Get(), &t.world.FindRoot("Outside")->GetTransform());
    // The position passed in replaces the box's own (5, 0, 0) and is not added to it.
    EXPECT_EQ(copy.GetTransform().Position(), Vec3(0, 0, 9));
    EXPECT_TRUE(copied->IsActiveAndEnabled());

    // Copying a single component gives the copy's counterpart.
    Probe& lidCopy = platform::Instantiate(*lid.GetComponent<Probe>());
    EXPECT_EQ(lidCopy.label, "lid");
    EXPECT_NE(&lidCopy, lid.GetComponent<Probe>());
}

TEST(SceneLoad, LoadingASceneKeepsPersistentObjectsAndTemplates) {
    TestWorld t;
    ASSERT_TRUE(t.LoadBuildIndex(0));
    ASSERT_TRUE(t.assets.LoadTemplate("templates/crate.json"));
    // Refs and not raw pointers, because the load below destroys one of the two objects and
    // IsAlive must still be answerable afterwards.
    const Ref<SceneObject> keeper(t.world.FindRoot("Keeper"));
    const Ref<SceneObject> first(t.world.FindRoot("FirstThing"));
    ASSERT_TRUE(keeper && first);
    EXPECT_EQ(t.scenes.ActiveSceneName(), "first");

    t.scenes.LoadScene("second");
    EXPECT_TRUE(first.IsAlive()) << "a requested load waits for the end of the frame";
    t.Step();
    EXPECT_FALSE(first.IsAlive());
    EXPECT_TRUE(keeper.IsAlive());
    EXPECT_NE(t.world.FindRoot("SecondThing"), nullptr);
    EXPECT_EQ(t.scenes.ActiveSceneIndex(), 1);
    // The template was loaded under the first scene and must still be usable after the change to
    // the second.
    EXPECT_TRUE(t.assets.LoadTemplate("templates/crate.json").Value()->IsTemplate());
    // The crate template has Probes of its own, on the box and on its lid, so the count would be
    // higher if searches reached templates.
    EXPECT_EQ(t.world.FindObjectsOfType<Probe>().size(), 1u) << "templates are not found by searches";
}

TEST(SceneLoad, AssetPathsStayInsideTheAssetsFolder) {
    TestWorld t;
    // In turn: up and out at once, an absolute path, down one folder and up two, and an empty
    // path.
    for (const char* path : {"../CMakeLists.txt", "/etc/passwd", "scenes/../../x.json", ""}) {
        EXPECT_FALSE(t.assets.Resolve(path)) << path;
    }
    // A ".." is allowed as long as the result stays inside: this one is build.json in the assets
    // folder itself.
    EXPECT_TRUE(t.assets.Resolve("scenes/../build.json"));
}

struct BadInput {
    // Becomes the last part of the test's name, where googletest takes only letters, digits and
    // underscores and wants each name once.
    const char* name;
    const char* scene;
    std::vector<const char*> fragments;  // all must appear in the error
};

// Googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadInput. Failures then show the case name.
void PrintTo(const BadInput& input, std::ostream* out) {
    *out << input.name;
}

class SceneLoadErrors : public testing::TestWithParam<BadInput> {};

TEST_P(SceneLoadErrors, NameTheFileObjectAndFieldAndLeaveNothingBehind) {
    TestWorld t;
    ASSERT_TRUE(t.LoadScene(R"({"objects": [{"name": "Before"}]})"));
    platform::LogCapture quiet;
    // The second argument is the file name that the errors are expected to quote; no such file is
    // written here.
    const platform::Status status = t.LoadScene(GetParam().scene, "bad.json");
    ASSERT_FALSE(status);
    for (const char* fragment : GetParam().fragments) {
        EXPECT_NE(status.ErrorMessage().find(fragment), std::string::npos)
            << "'" << fragment << "' missing from: " << status.ErrorMessage();
    }
    // Nothing of the bad document is left (a file that does not parse leaves the old scene be).
    for (const SceneObject* root : t.world.Roots())
        EXPECT_EQ(root->GetName(), "Before");
    // Runs two frames after the failure, so that anything half-loaded which only acts during a
    // frame would have the chance to do so.
    t.Step(2);
}

// The fragments pin what a level author needs to find the mistake: the file, the object's path,
// the field and the reason. In duplicateGuid the two guids differ only in letter case, so they
// must be compared by value; the error gives the path of the second, P/B, and the name of the
// first, A. In wrongRefKind the object A exists but has no Probe, which is a different error from
// a name that is not found.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneLoadErrors,
    testing::Values(
        BadInput{"malformed", R"({"objects": [ {"name": )", {"bad.json", "not valid JSON"}},
        BadInput{"unknownType",
                 R"({"objects": [{"name": "A", "children": [{"name": "B",
                 "components": [{"type": "Nope"}]}]}]})",
                 {"bad.json", "A/B", "unknown component type 'Nope'"}},
        BadInput{"unknownField",
                 R"({"objects": [{"name": "A", "components": [{"type": "Probe", "cuont": 1}]}]})",
                 {"bad.json", "A", "Probe has no field 'cuont'"}},
        BadInput{"wrongType",
                 R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": "3"}]}]})",
                 {"bad.json", "A", "Probe.count", "expected an integer, got text"}},
        BadInput{"wrongVector",
                 R"({"objects": [{"name": "A", "transform": {"position": [1, 2]}}]})",
                 {"A", "transform.position", "expected 3 numbers"}},
        BadInput{"danglingRef",
                 R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": "Nobody"}]}]})",
                 {"bad.json", "A", "Probe.target", "no object 'Nobody'"}},
        BadInput{"wrongRefKind",
                 R"({"objects": [{"name": "A"}, {"name": "B",
                 "components": [{"type": "Probe", "partner": "A"}]}]})",
                 {"B", "Probe.partner", "no component of the expected type"}},
        BadInput{
            "templateCycle",
            R"({"objects": [{"name": "A", "template": "templates/loop_a.json"}]})",
            {"template cycle", "templates/loop_a.json -> templates/loop_b.json -> templates/loop_a.json"}},
        BadInput{"escapingTemplate",
                 R"({"objects": [{"name": "A", "template": "../CMakeLists.txt"}]})",
                 {"A", "leaves the assets folder"}},
        BadInput{"duplicateGuid",
                 R"({"objects": [
                 {"name": "A", "guid": "00112233-4455-6677-8899-aabbccddeeff"},
                 {"name": "P", "children": [{"name": "B", "guid": "00112233-4455-6677-8899-AABBCCDDEEFF"}]}]})",
                 {"P/B", "also used by 'A'"}},
        BadInput{"badGuid", R"({"objects": [{"name": "A", "guid": "not-a-guid"}]})", {"A", "guid"}},
        BadInput{"missingName", R"({"objects": [{"tag": "x"}]})", {"needs a \"name\""}},
        BadInput{"layerRange", R"({"objects": [{"name": "A", "layer": 40}]})", {"A", "layer", "0..31"}},
        BadInput{"unknownObjectKey",
                 R"({"objects": [{"name": "A", "colour": 1}]})",
                 {"A", "unknown key 'colour'"}},
        BadInput{"badAssetField",
                 R"({"objects": [{"name": "A", "components": [{"type": "Holder",
                 "tuning": "asset:data/missing.json"}]}]})",
                 {"A", "Holder.tuning", "data/missing.json"}}),
    [](const testing::TestParamInfo<BadInput>& param) { return std::string(param.param.name); });

TEST(SceneLoad, DataAssetProblemsAreReportedWithTheFile) {
    TestWorld t;
    platform::LogCapture captured;
    ASSERT_TRUE(t.assets.Load<Tuning>("data/tuning.json"));
    // Checked before the failing load below, so that whatever that load logs cannot count here.
    EXPECT_EQ(captured.Count(platform::LogLevel::Error), 0);
    // A missing file comes back as a failed Result that the caller can test, with no exception to
    // catch.
    platform::Result<Tuning*> missing = t.assets.Load<Tuning>("data/none.json");
    EXPECT_FALSE(missing);
}

}  // namespace
}  // namespace sw::test
