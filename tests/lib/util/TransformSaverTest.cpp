/*
 * Checks that a TransformSaver puts back the chosen parts of a transform, in local or world space,
 * after both the object and its parent have moved. Each run builds a fresh scene through Rig,
 * upsets it with Disturb, calls Load and compares the piece's world position, world rotation and
 * local scale. Because the parent moves too, a local restore and a world restore end in different
 * places, which is how the tests tell them apart. The second test calls Save before the upset, so
 * Load must return to that later pose.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "lib/util/TransformSaver.h"
#include "platform/core/SceneObject.h"
#include "tests/support/Expect.h"
#include "tests/support/TestWorld.h"

namespace sw::lib {
namespace {

using platform::Quat;
using platform::QuatFromEuler;
using platform::Vec3;

// Compares by the size of the dot product because q and -q are the same rotation. For unit
// quaternions the dot is the cosine of half the angle between them, so the limit lets through a
// difference of about half a degree.
testing::AssertionResult SameRotation(const Quat& actual, const Quat& expected) {
    if (std::abs(glm::dot(actual, expected)) > 1 - 1e-5f) return testing::AssertionSuccess();
    const Vec3 a = platform::EulerFromQuat(actual);
    const Vec3 e = platform::EulerFromQuat(expected);
    return testing::AssertionFailure() << "rotation (" << a.x << ", " << a.y << ", " << a.z << ") is not ("
                                       << e.x << ", " << e.y << ", " << e.z << ")";
}

// A piece at local (0, 1, 0) under a base at (1, 0, 0), both unturned and unit-sized, snapshot at
// creation; then the base moves to (5, 0, 0) and turns 90 degrees about y, and the piece goes to
// local (0, 2, 0), tilts 30 degrees about z and doubles in size.
struct Rig {
    test::TestWorld t;
    platform::Transform* base = nullptr;
    platform::Transform* piece = nullptr;
    TransformSaver* saver = nullptr;

    // The text in saverFields is pasted straight after the component's type, so it must be empty
    // or begin with a comma.
    explicit Rig(const std::string& saverFields) {
        const std::string scene = R"({"objects": [{"name": "Base", "transform": {"position": [1, 0, 0]},
            "children": [{"name": "Piece", "transform": {"position": [0, 1, 0]},
                          "components": [{"type": "TransformSaver")" +
                                  saverFields + "}]}]}]}";
        EXPECT_TRUE(t.LoadScene(scene));
        base = &t.world.FindRoot("Base")->GetTransform();
        piece = base->GetChild(0);
        saver = piece->GetSceneObject().GetComponent<TransformSaver>();
    }

    // Leaves the piece at world (5, 2, 0): its offset lies along y, the axis the base turns about,
    // so the turn does not move it.
    void Disturb() const {
        base->SetPosition({5, 0, 0});
        base->SetRotation(QuatFromEuler({0, 90, 0}));
        piece->SetLocalPosition({0, 2, 0});
        piece->SetLocalRotation(QuatFromEuler({0, 0, 30}));
        piece->SetLocalScale({2, 2, 2});
    }
};

TEST(TransformSaver, LoadPutsBackOnlyTheNamedPartsInTheChosenSpace) {
    // World rotation is the parent's times the local one, in that order; swapping them gives
    // another rotation.
    const Quat disturbed = QuatFromEuler({0, 90, 0}) * QuatFromEuler({0, 0, 30});
    struct Case {
        const char* name;
        std::string fields;
        Vec3 position;  // world, after Load
        Quat rotation;  // world, after Load
        Vec3 localScale;
    };
    // A local restore of (0, 1, 0) under the moved base gives (5, 1, 0), while a world restore
    // gives the first pose, (1, 0, 0) + (0, 1, 0) = (1, 1, 0).
    const std::vector<Case> cases = {
        {"default: local position", "", {5, 1, 0}, disturbed, {2, 2, 2}},
        {"world position and scale", R"(, "types": 10, "local": false)", {1, 1, 0}, disturbed, {1, 1, 1}},
        {"local rotation", R"(, "types": "Rotation")", {5, 2, 0}, QuatFromEuler({0, 90, 0}), {2, 2, 2}},
        {"world rotation",
         R"(, "types": "Rotation", "local": false)",
         {5, 2, 0},
         Quat{1, 0, 0, 0},
         {2, 2, 2}},
        {"everything, local", R"(, "types": 14)", {5, 1, 0}, QuatFromEuler({0, 90, 0}), {1, 1, 1}},
        {"nothing", R"(, "types": "None")", {5, 2, 0}, disturbed, {2, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig(c.fields);
        ASSERT_NE(rig.saver, nullptr);
        rig.Disturb();
        rig.saver->Load();
        EXPECT_TRUE(test::Vec3Near(rig.piece->Position(), c.position));
        EXPECT_TRUE(SameRotation(rig.piece->Rotation(), c.rotation));
        EXPECT_TRUE(test::Vec3Near(rig.piece->LocalScale(), c.localScale));
    }
}

TEST(TransformSaver, SaveTakesANewSnapshot) {
    Rig rig(R"(, "local": false)");
    rig.saver->types = TransformSaver::Type::Position | TransformSaver::Type::Scale;
    // The base is still at (1, 0, 0), so this is local (2, 3, 3). Putting that back under the
    // moved base would miss (3, 3, 3), so only a world restore passes.
    rig.piece->SetPosition({3, 3, 3});
    rig.piece->SetLocalScale({4, 4, 4});
    rig.saver->Save();
    rig.Disturb();
    rig.saver->Load();
    EXPECT_TRUE(test::Vec3Near(rig.piece->Position(), {3, 3, 3}));
    EXPECT_TRUE(test::Vec3Near(rig.piece->LocalScale(), {4, 4, 4}));
}

}  // namespace
}  // namespace sw::lib
