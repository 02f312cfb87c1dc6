/*
 * Drives the camera manager's static operations and checks their effect on two things: which
 * virtual camera the brain holds live, and where the agent transform stands. The fixture loads one
 * rig and steps it once, so each of its tests starts with the first frame already run. Spot looks
 * and hard looks show at once on the objects they change, while the live camera, follows and
 * glides are read after further steps. The last test builds its own world to see which of two
 * managers the operations use.
 */
#include <gtest/gtest.h>

#include "game/camera/CameraManager.h"
#include "platform/camera_rig/CameraBrain.h"
#include "platform/camera_rig/VirtualCamera.h"
#include "tests/support/TestWorld.h"

namespace sw::game {
namespace {

using platform::Transform;
using platform::Vec3;
using platform::VirtualCamera;

// SpotCam outranks NormalCam, 20 to 10, but starts inactive, so switching its object on or off is
// enough to change the live camera. The agent sits under a rig raised by 5, which makes its world
// and local positions differ.
constexpr const char* RIG = R"({"objects": [
  {"name": "Player", "transform": {"position": [1, 0, 2]}},
  {"name": "Factory", "transform": {"position": [20, 0, 5]}},
  {"name": "Main Camera", "components": [{"type": "CameraBrain", "blendTime": 0.5}]},
  {"name": "NormalCam", "components": [{"type": "VirtualCamera", "priority": 10, "follow": "Player"}]},
  {"name": "SpotCam", "active": false, "components": [{"type": "VirtualCamera", "priority": 20}]},
  {"name": "Rig", "transform": {"position": [0, 5, 0]}, "children": [{"name": "Agent"}]},
  {"name": "Cameras", "components": [{"type": "CameraManager", "normalCam": "NormalCam", "spotCam": "SpotCam",
                                      "cameraAgent": "Rig/Agent"}]}
]})";

// A failed check is reported at these lines rather than at the caller's, so the text in `what`
// tells which step of a test went wrong.
void ExpectNear(const Vec3& actual, const Vec3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// The pointers refer to objects owned by the world in `t` and are valid only as long as it lives.
struct Cameras : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(t.LoadScene(RIG));
        manager = t.world.FindRoot("Cameras")->GetComponent<CameraManager>();
        brain = t.world.FindRoot("Main Camera")->GetComponent<platform::CameraBrain>();
        normal = t.world.FindRoot("NormalCam")->GetComponent<VirtualCamera>();
        spot = t.world.FindRoot("SpotCam")->GetComponent<VirtualCamera>();
        player = &t.world.FindRoot("Player")->GetTransform();
        factory = &t.world.FindRoot("Factory")->GetTransform();
        agent = t.world.FindRoot("Rig")->GetTransform().Find("Agent");
        // A fatal failure in SetUp keeps the test body from running, so the tests use these
        // pointers without checking them again.
        ASSERT_TRUE(manager && brain && normal && spot && agent);
        ASSERT_EQ(CameraManager::instance.Get(), manager);
        // The brain needs a frame to choose its camera; the spot test expects the normal one to be
        // live before it steps at all.
        t.Step();
    }
    [[nodiscard]] bool SpotIsOn() const { return spot->GetSceneObject().IsActiveSelf(); }

    test::TestWorld t;
    CameraManager* manager = nullptr;
    platform::CameraBrain* brain = nullptr;
    VirtualCamera* normal = nullptr;
    VirtualCamera* spot = nullptr;
    Transform* player = nullptr;
    Transform* factory = nullptr;
    Transform* agent = nullptr;
};

TEST_F(Cameras, ASpotLookGoesLiveAndEndsBackOnTheNormalCamera) {
    ASSERT_EQ(brain->LiveCamera(), normal);

    CameraManager::LookAtSpot(factory);
    EXPECT_TRUE(SpotIsOn());
    EXPECT_EQ(spot->follow.Get(), factory);
    t.Step();
    // One step is enough despite the blend time of 0.5: the live camera is the one chosen, not the
    // one a finished blend has reached.
    EXPECT_EQ(brain->LiveCamera(), spot);

    CameraManager::LookAtSpot(nullptr);
    EXPECT_FALSE(SpotIsOn());
    t.Step();
    EXPECT_EQ(brain->LiveCamera(), normal);
}

TEST_F(Cameras, EndingALookWhenNoneIsActiveKeepsTheSpotCameraOff) {
    CameraManager::LookAtSpot(nullptr);
    t.Step();
    EXPECT_FALSE(SpotIsOn());
    EXPECT_EQ(brain->LiveCamera(), normal);
}

TEST_F(Cameras, TheAgentFollowsABodyWithAnOffsetUntilFrozen) {
    // The agent has no transform of its own in the scene, so it starts at the rig's (0, 5, 0).
    const Vec3 start = agent->Position();
    CameraManager::Freeze();  // not following: nothing to stop
    t.Step();
    EXPECT_FALSE(manager->IsFollowing());
    ExpectNear(agent->Position(), start, "a freeze without a follow leaves the agent alone");

    // The player stands at (1, 0, 2), so the offset puts the agent at (1, 10, -4).
    CameraManager::Follow(*player, {0, 10, -6});
    t.Step();
    ExpectNear(agent->Position(), {1, 10, -4}, "follows the body's world position plus the offset");
    player->SetPosition({3, 0, 3});
    t.Step();
    ExpectNear(agent->Position(), {3, 10, -3}, "keeps following as the body moves");

    // Frozen before the player moves: a follow still running would take the agent to (9, 10, 3) in
    // the next step.
    CameraManager::Freeze();
    player->SetPosition({9, 0, 9});
    t.Step();
    EXPECT_FALSE(manager->IsFollowing());
    ExpectNear(agent->Position(), {3, 10, -3}, "stays where the follow left it");

    CameraManager::Follow(*player);
    t.Step();
    ExpectNear(agent->Position(), {9, 0, 9}, "a follow without an offset sits on the body");
}

TEST_F(Cameras, HardAndSmoothLooksPlaceTheAgentInWorldSpace) {
    CameraManager::HardLookAt({4, 4, 4});
    ExpectNear(agent->Position(), {4, 4, 4}, "at once, whatever its parent");
    // The rig's height of 5 is taken off the world height: 4 - 5 = -1.
    ExpectNear(agent->LocalPosition(), {4, -1, 4}, "under the rig's offset");

    CameraManager::SmoothLookAt({10, 4, 4}, 1.0f);
    // Thirty steps fall short of the one-second glide, so x must lie strictly between its start
    // and its target.
    t.Step(30);
    EXPECT_GT(agent->Position().x, 4.0f);
    EXPECT_LT(agent->Position().x, 10.0f);

    // A new glide replaces the running one: it ends on the new target and stays there.
    CameraManager::SmoothLookAt({0, 4, 0}, 0.5f);
    t.Step(45);
    ExpectNear(agent->Position(), {0, 4, 0}, "the second glide's target");
    // Extra steps give a first glide that was still running the time to show itself by drawing x
    // toward 10.
    t.Step(30);
    ExpectNear(agent->Position(), {0, 4, 0}, "not pulled on toward the first target");
}

TEST(CameraManagerRule, TheNewestManagerIsTheOneTheOperationsMove) {
    test::TestWorld t;
    platform::SceneObject& agentA = t.world.CreateObject("AgentA");
    platform::SceneObject& agentB = t.world.CreateObject("AgentB");
    platform::SceneObject& first = t.world.CreateObject("First");
    first.AddComponent<CameraManager>().cameraAgent = platform::Ref<Transform>(agentA.GetTransform());
    platform::SceneObject& second = t.world.CreateObject("Second");
    second.AddComponent<CameraManager>().cameraAgent = platform::Ref<Transform>(agentB.GetTransform());
    // After this step the older manager's component is gone, while its object remains.
    t.Step();
    EXPECT_EQ(first.GetComponent<CameraManager>(), nullptr);
    EXPECT_NE(t.world.FindRoot("First"), nullptr) << "the behaviour goes, its object stays";

    CameraManager::HardLookAt({1, 2, 3});
    ExpectNear(agentB.GetTransform().Position(), {1, 2, 3}, "the newest manager's agent");
    // AgentA was never moved, so it is still at the origin.
    ExpectNear(agentA.GetTransform().Position(), {0, 0, 0}, "the older agent stays");
}

}  // namespace
}  // namespace sw::game
