/*
 * Runs a small scene with two virtual cameras frame by frame and checks which one the brain shows,
 * how the view travels between them and how an impulse shakes it. A test changes priorities,
 * active states or the player's position, steps the world, then reads the pose and lens the brain
 * has put on the main camera. Changes take effect in the next step, so an expectation placed
 * before it would see the old view. A step lasts 1/60 s, from which the frame counts for blends
 * and shakes follow. The two tests at the end need no scene: one evaluates an impulse directly,
 * the other runs a brain with no virtual camera.
 */
#include <gtest/gtest.h>

#include "platform/camera_rig/CameraBrain.h"
#include "platform/camera_rig/CameraImpulse.h"
#include "platform/camera_rig/CameraRig.h"
#include "platform/camera_rig/VirtualCamera.h"
#include "tests/support/TestWorld.h"

namespace sw::test {
namespace {

using platform::CameraBrain;
using platform::CameraImpulse;
using platform::CameraImpulseSource;
using platform::CameraRig;
using platform::SceneObject;
using platform::Transform;
using platform::Vec3;
using platform::VirtualCamera;

// SpotCam has the higher priority but starts inactive, so NormalCam is live until a test activates
// the other. One camera is perspective and the other orthographic, which lets a blend be checked
// on the lens as well as the pose.
constexpr const char* RIG = R"({"objects": [
  {"name": "Player"},
  {"name": "Main Camera", "components": [{"type": "CameraBrain", "blendTime": 0.5}]},
  {"name": "NormalCam", "transform": {"rotation": [45, 0, 0]},
   "components": [{"type": "VirtualCamera", "priority": 10, "follow": "Player", "followOffset": [0, 1, 0],
                   "cameraDistance": 10, "lens": {"fieldOfView": 40}}]},
  {"name": "SpotCam", "active": false, "transform": {"position": [20, 10, 0], "rotation": [90, 0, 0]},
   "components": [{"type": "VirtualCamera", "priority": 20,
                   "lens": {"orthographic": true, "orthographicSize": 7}}]},
  {"name": "Shaker", "components": [{"type": "CameraImpulseSource", "amplitude": 0.5, "duration": 0.3,
                                     "frequency": 10}]}
]})";

// Compares axis by axis, so a failure shows which coordinate is off; the text names the check that
// failed. Blends and damping pass a wider tolerance than the default.
void ExpectNear(const Vec3& actual, const Vec3& expected, const char* what, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// The pointers refer to objects owned by the world in t and last no longer than those objects:
// once a test destroys one, its pointer must not be used again. The scene has to load before the
// lookups, and the assertion on it ends the set-up before a missing object could be dereferenced.
struct Rig : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(t.LoadScene(RIG));
        player = &t.world.FindRoot("Player")->GetTransform();
        brain = t.world.FindRoot("Main Camera")->GetComponent<CameraBrain>();
        normal = t.world.FindRoot("NormalCam")->GetComponent<VirtualCamera>();
        spot = t.world.FindRoot("SpotCam")->GetComponent<VirtualCamera>();
        shaker = t.world.FindRoot("Shaker")->GetComponent<CameraImpulseSource>();
        ASSERT_TRUE(brain && normal && spot && shaker);
    }
    [[nodiscard]] Vec3 View() const { return brain->GetTransform().Position(); }
    // Where the normal camera should put the view with no damping, blend or shake: 10 units back
    // along its own forward from a point 1 above the player. It is worked out from the player's
    // current position, so what remains after subtracting it from the view is pure lag or shake.
    [[nodiscard]] Vec3 NormalPose() const {
        return player->Position() + Vec3{0, 1, 0} - normal->GetTransform().Forward() * 10.0f;
    }
    TestWorld t;
    Transform* player = nullptr;
    CameraBrain* brain = nullptr;
    VirtualCamera* normal = nullptr;
    VirtualCamera* spot = nullptr;
    CameraImpulseSource* shaker = nullptr;
};

// Pitched down by 45 degrees, the 10 units of distance split into 10 * sin 45 = 7.07107 up and the
// same amount back. The follow offset adds 1 to the height.
TEST_F(Rig, ShowsTheHighestPriorityActiveCameraFromTheFirstFrame) {
    t.Step();
    EXPECT_EQ(brain->LiveCamera(), normal);
    EXPECT_FALSE(brain->IsBlending()) << "the first camera is cut to";
    // Framed from behind and above: the camera looks down at the player.
    ExpectNear(View(), {0, 1 + 7.07107f, -7.07107f}, "framing transposer pose");
    EXPECT_NEAR(glm::dot(brain->GetTransform().Forward(), normal->GetTransform().Forward()), 1, 1e-5);
    EXPECT_FLOAT_EQ(brain->CurrentLens().fieldOfView, 40);
    EXPECT_FALSE(brain->CurrentLens().orthographic);

    player->SetPosition({3, 0, 2});
    t.Step();
    ExpectNear(View(), NormalPose(), "follows its target in the same frame");
}

// The blend time of 0.5 s is 30 steps. The step that activates the camera already counts as the
// first, so 14 more reach step 15, the midpoint.
TEST_F(Rig, BlendsToANewlyActiveCameraAndBackWhenItGoes) {
    t.Step();
    const Vec3 from = View();
    const Vec3 to{20, 10, 0};
    spot->GetSceneObject().SetActive(true);
    t.Step();
    EXPECT_EQ(brain->LiveCamera(), spot);
    EXPECT_TRUE(brain->IsBlending());
    const float firstStep = glm::length(View() - from);
    EXPECT_GT(firstStep, 0.0f);
    EXPECT_LT(firstStep, 0.05f * glm::length(to - from)) << "an ease starts slowly";
    EXPECT_TRUE(brain->CurrentLens().orthographic) << "the projection is the target's throughout";

    t.Step(14);  // half of the 0.5 s blend: an ease in and out is half way
    ExpectNear(View(), (from + to) * 0.5f, "half way", 2e-2f);
    EXPECT_NEAR(brain->CurrentLens().orthographicSize, 6, 2e-2f) << "from the default 5 toward 7";

    // This goes to step 31, one past the nominal end, so rounding in the summed frame times cannot
    // leave the blend unfinished.
    t.Step(16);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(View(), to, "arrived");
    EXPECT_FLOAT_EQ(brain->CurrentLens().orthographicSize, 7);
    EXPECT_NEAR(glm::dot(brain->GetTransform().Forward(), Vec3{0, -1, 0}), 1, 1e-5);

    spot->GetSceneObject().SetActive(false);
    t.Step();
    EXPECT_EQ(brain->LiveCamera(), normal);
    EXPECT_TRUE(brain->IsBlending());
    t.Step(30);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(View(), NormalPose(), "back on the normal camera");
    EXPECT_FALSE(brain->CurrentLens().orthographic);
    EXPECT_FLOAT_EQ(brain->CurrentLens().fieldOfView, 40);
}

// Between equal priorities the order of activation decides, and switching a camera off and on
// again makes it the newest. Both happen here without a step in between, so a brain that merely
// compared one frame with the next would miss them.
TEST_F(Rig, PriorityDecidesAndTheLatestActivatedWinsATie) {
    spot->GetSceneObject().SetActive(true);
    t.Step();
    EXPECT_EQ(brain->LiveCamera(), spot) << "20 over 10";

    normal->priority = 30;
    t.Step();
    EXPECT_EQ(brain->LiveCamera(), normal) << "a priority changed at run time counts";

    normal->priority = 20;
    t.Step();
    EXPECT_EQ(brain->LiveCamera(), spot) << "a tie: the spot camera was activated after the normal one";
    normal->SetEnabled(false);
    normal->SetEnabled(true);
    t.Step();
    EXPECT_EQ(brain->LiveCamera(), normal) << "the one activated last wins the tie";
    spot->GetSceneObject().SetActive(false);
    spot->GetSceneObject().SetActive(true);
    t.Step();
    EXPECT_EQ(brain->LiveCamera(), spot);

    // The pointer in spot dangles from here on, so the lines below leave it alone.
    t.world.DestroyImmediate(spot->GetSceneObject());
    t.Step();
    EXPECT_EQ(brain->LiveCamera(), normal) << "a destroyed camera leaves the others";
}

// The two poses are about 21.3 units apart, so half way through the blend a restart from either
// end would jump by more than 10. The new blend has to take the current view as its starting pose
// to stay under 0.05.
TEST_F(Rig, ASwitchDuringABlendStartsFromWhereTheViewIs) {
    t.Step();
    spot->GetSceneObject().SetActive(true);
    t.Step(15);
    const Vec3 midway = View();
    spot->GetSceneObject().SetActive(false);
    t.Step();
    EXPECT_LT(glm::length(View() - midway), 0.05f) << "no jump back to either end";
}

// The first step settles the view before the player moves, giving a start to measure the lag from.
// Three seconds are 15 times the damping value, long enough for the remaining distance to vanish
// within the tolerance.
TEST_F(Rig, DampingApproachesTheTarget) {
    normal->damping = 0.2f;
    t.Step();
    const Vec3 start = View();
    player->SetPosition({4, 0, 0});
    t.Step();
    EXPECT_GT(View().x, start.x);
    EXPECT_LT(View().x, start.x + 4) << "part of the way";
    t.StepSeconds(3);
    ExpectNear(View(), NormalPose(), "settled", 1e-3f);
}

// The shake may not exceed strength 2 times amplitude 0.5 times (1 - age / duration) squared: at
// frame 9 the age is 0.15 s and the limit 0.25.
TEST_F(Rig, AnImpulseShakesAlongItsVelocityAndDecaysToNothing) {
    t.Step();
    shaker->GenerateImpulse(2.0f);  // twice the default velocity (0, -1, 0)
    CameraRig& rig = CameraRig::Of(t.world);
    EXPECT_EQ(rig.ImpulseCount(), 1u);
    float largest = 0;
    for (int frame = 1; frame <= 18; ++frame) {  // 0.3 s
        t.Step();
        const Vec3 offset = View() - NormalPose();
        const float age = static_cast<float>(frame) / 60.0f;
        const float envelope = 2 * 0.5f * (1 - age / 0.3f) * (1 - age / 0.3f);
        EXPECT_NEAR(offset.x, 0, 1e-5f);
        EXPECT_NEAR(offset.z, 0, 1e-5f);
        EXPECT_LE(std::abs(offset.y), envelope + 1e-4f) << "frame " << frame;
        largest = std::max(largest, std::abs(offset.y));
    }
    // The limits in the loop would also hold for a camera that never moved, so a lower bound is
    // needed as well.
    EXPECT_GT(largest, 0.3f) << "it shook";
    // Frame 18 is the end of the 0.3 s life; one more step lets the rig drop the impulse. The
    // tight tolerance below shows that offsets are not accumulated into the camera's own pose.
    t.Step();
    EXPECT_EQ(rig.ImpulseCount(), 0u);
    ExpectNear(View(), NormalPose(), "nothing left over", 1e-6f);
}

TEST(CameraImpulse, OffsetIsZeroOutsideItsLifeAndBoundedInside) {
    CameraImpulse impulse;
    impulse.velocity = {1, 0, 0};
    impulse.duration = 0.4f;
    impulse.frequency = 5;
    struct Case {
        double age;
        float bound;
    };
    // The bounds follow (1 - age / 0.4) squared: 0.875 squared is 0.765625 at 0.05 s, and 0.5
    // squared is 0.25 at 0.2 s. Ages before the start, at both ends and past the end must give
    // zero.
    const Case cases[] = {{-0.1, 0}, {0, 0}, {0.05, 0.766f}, {0.2, 0.25f}, {0.39, 0.001f}, {0.4, 0}, {1, 0}};
    for (const Case& c : cases) {
        const Vec3 offset = impulse.OffsetAt(c.age);
        EXPECT_LE(std::abs(offset.x), c.bound + 1e-5f) << "age " << c.age;
        EXPECT_EQ(offset.y, 0);
    }
    // At 5 waves per second, 0.05 s is a quarter of a wave, where the swing peaks and the offset
    // equals the envelope.
    EXPECT_NEAR(impulse.OffsetAt(0.05).x, 0.765625f, 1e-4f) << "a quarter wave in: the envelope's full size";
}

TEST(CameraBrain, WithoutVirtualCamerasLeavesTheCameraAlone) {
    TestWorld t;
    SceneObject& camera = t.world.CreateObject("Main Camera");
    camera.GetTransform().SetPosition({1, 2, 3});
    CameraBrain& brain = camera.AddComponent<CameraBrain>();
    t.Step(3);
    EXPECT_EQ(brain.LiveCamera(), nullptr);
    // Compared exactly: the position must be left as it was, not recomputed to something close.
    EXPECT_EQ(camera.GetTransform().Position(), Vec3(1, 2, 3));
}

}  // namespace
}  // namespace sw::test
