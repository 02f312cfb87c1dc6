// Name tags: each enabled agent gets its own tag under the manager, placed on the agent's screen
// point in the frame the picture is taken; tags go with disables, destroys and a replaced manager.

#include <gtest/gtest.h>

#include "lib/feedback/SceneLabel.h"
#include "lib/feedback/SceneLabelAgent.h"
#include "lib/feedback/SceneLabelManager.h"
#include "lib/feedback/ScreenPlacement.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/scene/Instantiate.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "tests/support/TestWorld.h"

namespace sw::lib {
namespace {

using platform::Vec3;

// "Early" is enabled before the manager exists; the tags sit in a canvas that is offset and
// scaled, so a tag's anchored position is not its screen point.
constexpr const char* SCENE = R"({"objects": [
  {"name": "Early", "transform": {"position": [-2, 0, 0]}, "components": [{"type": "SceneLabelAgent", "text": "early"}]},
  {"name": "Eye", "tag": "MainCamera", "transform": {"position": [0, 5, -10], "rotation": [20, 0, 0]},
   "components": [{"type": "Camera", "fieldOfView": 60}]},
  {"name": "Canvas", "transform": {"scale": [2, 2, 1]},
   "components": [{"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                   "anchoredPosition": [30, 20], "sizeDelta": [100, 100]}],
   "children": [{"name": "Tags", "components": [{"type": "SceneLabelManager", "labelTemplate": "Template"}]}]},
  {"name": "Template", "components": [{"type": "UIRect", "sizeDelta": [200, 50]}, {"type": "UIText"},
                                      {"type": "Lib.SceneLabel", "mainLabel": "Template"}]},
  {"name": "Crate", "transform": {"position": [1, 0.5, 2]}, "components": [{"type": "SceneLabelAgent", "text": "crate"}]},
  {"name": "Barrel", "transform": {"position": [-1, 0, 4]}, "components": [{"type": "SceneLabelAgent", "text": "barrel"}]}]})";

// Loads a scene with one manager and three agents, of which Crate and Barrel have tags and Early
// has none. The pointers belong to the world, so a test that destroys an object must not use its
// pointer afterwards.
class SceneLabelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        t.input.SetScreenSize(800, 600);
        ASSERT_TRUE(t.LoadScene(SCENE));
        manager = SceneLabelManager::instance.Get();
        ASSERT_NE(manager, nullptr);
        crate = Agent("Crate");
        barrel = Agent("Barrel");
        early = Agent("Early");
        camera = t.world.FindRoot("Eye")->GetComponent<platform::Camera>();
        // Tags exist once the scene is loaded, but they need a frame to be placed on their agents.
        t.Step();
    }
    SceneLabelAgent* Agent(std::string_view name) {
        return t.world.FindRoot(name)->GetComponent<SceneLabelAgent>();
    }
    // Where the agent's tag is on the screen against where the camera sees the agent.
    void ExpectOnItsAgent(const SceneLabelAgent& agent) {
        // An ASSERT in a helper returns from the helper only. It keeps the lines below from
        // following a null tag, while the calling test carries on.
        ASSERT_NE(agent.label.Get(), nullptr);
        const platform::Vec2 spot =
            PivotOnScreen(*agent.label->GetSceneObject().GetComponent<platform::UIRect>());
        // Both points are in screen coordinates, so they compare directly despite the offset and
        // scaled canvas.
        const Vec3 seen = camera->WorldToScreenPoint(agent.GetTransform().Position());
        EXPECT_NEAR(spot.x, seen.x, 1e-2) << agent.text;
        EXPECT_NEAR(spot.y, seen.y, 1e-2) << agent.text;
    }
    // Tags are direct children of the manager, so its child count is the number of tags. A
    // destroyed tag still counts until the frame ends, which is why tests step before reading it.
    [[nodiscard]] int TagCount() const { return static_cast<int>(manager->GetTransform().ChildCount()); }

    sw::test::TestWorld t;
    SceneLabelManager* manager = nullptr;
    SceneLabelAgent* crate = nullptr;
    SceneLabelAgent* barrel = nullptr;
    SceneLabelAgent* early = nullptr;
    platform::Camera* camera = nullptr;
};

TEST_F(SceneLabelTest, EachAgentGetsItsOwnTagOnItsScreenPoint) {
    EXPECT_TRUE(SceneLabelManager::hasSceneLabel());
    ASSERT_NE(crate->label.Get(), nullptr);
    ASSERT_NE(barrel->label.Get(), nullptr);
    EXPECT_NE(crate->label.Get(), barrel->label.Get());
    EXPECT_EQ(crate->label->mainLabel->text, "crate");
    EXPECT_EQ(barrel->label->mainLabel->text, "barrel");
    EXPECT_EQ(crate->label->GetTransform().Parent(), &manager->GetTransform());
    EXPECT_EQ(TagCount(), 2);
    ExpectOnItsAgent(*crate);
    ExpectOnItsAgent(*barrel);
    // If the agents shared one screen point, tags placed on the wrong agent would still pass the
    // checks above.
    EXPECT_GT(camera->WorldToScreenPoint(barrel->GetTransform().Position()).x,
              camera->WorldToScreenPoint(early->GetTransform().Position()).x)
        << "the fixture's points are apart on the screen";
}

// Moves its camera late in the frame, as a camera rig does.
class LateCameraMove : public platform::Behaviour {
  public:
    // Added to the position once per frame, so the camera is somewhere new at each check.
    Vec3 step{0, 0, 0};
    void LateUpdate() override { GetTransform().SetPosition(GetTransform().Position() + step); }
};

// The camera moves in LateUpdate, after the ordinary updates. A tag placed before that would sit
// where the camera saw the agent a moment earlier and miss the check, so placement has to come
// after the late moves.
TEST_F(SceneLabelTest, TagsFollowTheAgentAndTheCameraInTheSameFrame) {
    crate->GetTransform().SetPosition({2, 1, 1});
    camera->GetSceneObject().AddComponent<LateCameraMove>().step = {0.3f, -0.1f, 0.2f};
    for (int frame = 0; frame < 3; ++frame) {
        t.Step();
        ExpectOnItsAgent(*crate);
        ExpectOnItsAgent(*barrel);
    }
}

// The camera stands at z = -10 and looks towards positive z, so a crate at z = -15 is behind it.
// The tag is only switched off, not removed, and comes back once the crate is in front again.
TEST_F(SceneLabelTest, ATagHidesWhileItsAgentIsBehindTheCamera) {
    crate->GetTransform().SetPosition({1, 0.5, -15});
    t.Step();
    EXPECT_FALSE(crate->label->GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(barrel->label->GetSceneObject().IsActiveSelf());
    crate->GetTransform().SetPosition({1, 0.5, 2});
    t.Step();
    EXPECT_TRUE(crate->label->GetSceneObject().IsActiveSelf());
    ExpectOnItsAgent(*crate);
}

// An agent registers at the moment it is enabled. Early was enabled before there was a manager and
// is not picked up later, so it has to be switched off and on.
TEST_F(SceneLabelTest, AnAgentEnabledBeforeAnyManagerHasNoTagUntilEnabledAgain) {
    EXPECT_EQ(early->label.Get(), nullptr);
    EXPECT_FALSE(manager->IsRegistered(*early));
    early->SetEnabled(false);
    early->SetEnabled(true);
    // The tag is made during the enable itself. Only its placement waits for the next frame.
    ASSERT_NE(early->label.Get(), nullptr);
    EXPECT_EQ(early->label->mainLabel->text, "early");
    t.Step();
    ExpectOnItsAgent(*early);
}

TEST_F(SceneLabelTest, ADisabledAgentLosesItsTagAndGetsANewOneBack) {
    // This plain pointer is good only until the frame ends, so it is not read after the step
    // below.
    const SceneLabel* first = crate->label.Get();
    crate->SetEnabled(false);
    EXPECT_FALSE(manager->IsRegistered(*crate));
    EXPECT_FALSE(first->GetSceneObject().IsActiveSelf()) << "hidden at once, gone at the frame's end";
    t.Step();
    EXPECT_EQ(crate->label.Get(), nullptr);
    EXPECT_EQ(TagCount(), 1);

    // Enabling again builds a fresh tag, which brings the count back to two.
    crate->SetEnabled(true);
    ASSERT_NE(crate->label.Get(), nullptr);
    EXPECT_TRUE(crate->label->GetSceneObject().IsActiveSelf());
    t.Step();
    EXPECT_EQ(TagCount(), 2);
    ExpectOnItsAgent(*crate);
}

// Registering an agent that already has a tag must not add a second, and unregistering an unknown
// agent must leave the others alone.
TEST_F(SceneLabelTest, RegisteringTwiceKeepsOneTag) {
    manager->Register(*crate);
    t.Step();
    EXPECT_EQ(TagCount(), 2);
    manager->UnRegister(*early);  // never registered: nothing happens
    EXPECT_EQ(TagCount(), 2);
}

TEST_F(SceneLabelTest, ADestroyedAgentTakesItsTagAlong) {
    // The Ref is copied out first because the agent that holds it is about to be destroyed.
    const platform::Ref<SceneLabel> tag = barrel->label;
    t.world.Destroy(barrel->GetSceneObject());
    t.Step();
    EXPECT_FALSE(tag);
    EXPECT_EQ(TagCount(), 1);
    // Only the crate is left: the manager must drop its own entry for the agent as well as the tag
    // object.
    EXPECT_EQ(manager->list.size(), 1u);
}

// The copy takes over as the instance at once, while the older manager and its tags are gone after
// the next frame. Agents are not moved across, so each has to be enabled again to get a tag from
// the new one.
TEST_F(SceneLabelTest, ANewManagerReplacesTheOldOneAndItsTags) {
    const platform::Ref<SceneLabel> oldTag = crate->label;
    const platform::Ref<SceneLabelManager> old = *manager;
    SceneLabelManager& newer = platform::Instantiate(*manager);
    EXPECT_EQ(SceneLabelManager::instance.Get(), &newer);
    t.Step();
    EXPECT_FALSE(old) << "the older manager is destroyed";
    EXPECT_FALSE(oldTag) << "its tags went with it";
    EXPECT_TRUE(SceneLabelManager::hasSceneLabel());
    // An agent registers with the newest manager when it is next enabled.
    crate->SetEnabled(false);
    crate->SetEnabled(true);
    ASSERT_NE(crate->label.Get(), nullptr);
    EXPECT_EQ(crate->label->GetTransform().Parent(), &newer.GetTransform());
    // The old manager is destroyed, so the fixture's pointer is moved to the live one.
    manager = &newer;
    t.Step();
    ExpectOnItsAgent(*crate);
}

}  // namespace
}  // namespace sw::lib
