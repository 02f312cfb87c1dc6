/*
 * Loads two small bone trees and checks that SyncBones copies local position and rotation from the
 * source to the bones of the same name in the target as frames are stepped. The trees differ on
 * purpose by one bone, which must cause a single warning and must not stop the other bones from
 * being copied. A second test moves a source bone between frames to show that the copy is
 * repeated.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/flow/SyncBones.h"
#include "platform/core/Log.h"
#include "tests/support/Expect.h"
#include "tests/support/TestWorld.h"

namespace sw::game {
namespace {

using platform::Transform;
using platform::Vec3;

// Two rigs: the source's Arm has three bones where the target's has two.
constexpr const char* SCENE = R"({"objects": [
    {"name": "Source", "children": [
        {"name": "Hip", "transform": {"position": [0, 1, 0], "rotation": [0, 30, 0], "scale": [2, 2, 2]},
         "children": [
            {"name": "Arm", "transform": {"position": [1, 0, 0]}, "children": [
                {"name": "Elbow", "transform": {"position": [0.5, 0, 0], "rotation": [10, 0, 0]}},
                {"name": "Wrist", "transform": {"position": [0.2, 0, 0]}},
                {"name": "Finger", "transform": {"position": [0.1, 0, 0]}}]},
            {"name": "Leg", "transform": {"position": [0, -1, 0], "rotation": [0, 0, 45]}}]}]},
    {"name": "Target", "children": [
        {"name": "Hip", "children": [
            {"name": "Arm", "children": [{"name": "Elbow"}, {"name": "Wrist"}]},
            {"name": "Leg"}]}]},
    {"name": "Rig", "components": [{"type": "SyncBones", "sourceBone": "Source/Hip", "targetBone": "Target/Hip"}]}]})";

struct Bones : testing::Test {
    [[nodiscard]] Transform& Bone(std::string_view path) const {
        // Splits off the root's name: "Source/Hip/Arm" finds the root "Source" and then "Hip/Arm"
        // below it. A path therefore needs at least one name after the root.
        const auto slash = path.find('/');
        return *t.world.FindRoot(path.substr(0, slash))->GetTransform().Find(path.substr(slash + 1));
    }
    void ExpectSameLocalPose(std::string_view bone) const {
        SCOPED_TRACE(bone);
        const Transform& source = Bone("Source/" + std::string(bone));
        const Transform& target = Bone("Target/" + std::string(bone));
        sw::test::ExpectNear(target.LocalPosition(), source.LocalPosition(), 1e-6f);
        // A quaternion and its negative describe the same rotation, so the absolute value of the
        // dot product is compared with 1.
        EXPECT_NEAR(std::abs(glm::dot(target.LocalRotation(), source.LocalRotation())), 1.0f, 1e-6f);
    }
    test::TestWorld t;
};

TEST_F(Bones, EveryBoneTakesItsCounterpartsPoseAndTheCopyStopsAtAMissingBone) {
    const platform::LogCapture log;
    ASSERT_TRUE(t.LoadScene(SCENE));
    // Several frames, so that a warning repeated in each of them would show in the count below.
    t.Step(3);
    // Finger is left out because the target has no such bone.
    for (const char* bone : {"Hip", "Hip/Arm", "Hip/Arm/Elbow", "Hip/Arm/Wrist", "Hip/Leg"})
        ExpectSameLocalPose(bone);
    // The source's Hip is scaled by 2, so a copied scale would show here as 2 rather than 1.
    sw::test::ExpectNear(Bone("Target/Hip").LocalScale(), Vec3{1, 1, 1}, 0);  // scale is not copied
    EXPECT_EQ(Bone("Target/Hip/Arm").ChildCount(), 2) << "nothing is made for the missing bone";
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1) << "the mismatch is told once, not every frame";
    EXPECT_TRUE(log.Contains("fewer bones"));
}

TEST_F(Bones, TheTargetFollowsTheSourceEveryFrame) {
    const platform::LogCapture quiet;
    ASSERT_TRUE(t.LoadScene(SCENE));
    t.Step();
    // Moved after the first copy: a tool that copied once would leave the target's Leg at its old
    // place, (0, -1, 0).
    Bone("Source/Hip/Leg").SetLocalPosition({3, 4, 5});
    t.Step();
    sw::test::ExpectNear(Bone("Target/Hip/Leg").LocalPosition(), Vec3{3, 4, 5}, 0);
}

}  // namespace
}  // namespace sw::game
