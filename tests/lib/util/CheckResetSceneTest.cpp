/*
 * Checks CheckResetScene, which answers the release of Esc by loading the active scene again or,
 * when OnReset is LevelResetEvent, by broadcasting LevelReset. Both tests feed the button through
 * the world's input and step the world. The history of loaded scenes then tells the two modes
 * apart.
 */
#include <gtest/gtest.h>

#include "lib/util/CheckResetScene.h"
#include "platform/core/SceneObject.h"
#include "tests/support/TestWorld.h"
#include "tween/TweenExt.h"

namespace sw::lib {
namespace {

TEST(CheckResetScene, TheReleaseOfEscLoadsTheActiveSceneAgain) {
    test::TestWorld t;
    ASSERT_TRUE(t.LoadBuildIndex(1));
    t.world.CreateObject("Reset").AddComponent<CheckResetScene>();
    t.input.SetButton("Esc", true);
    t.Step(3);
    // The single entry is the test's own load of scene 1.
    EXPECT_EQ(t.scenes.History(), (std::vector<int>{1})) << "holding it does nothing";

    t.input.SetButton("Esc", false);
    t.Step();
    EXPECT_EQ(t.scenes.History(), (std::vector<int>{1, 1}));
    EXPECT_EQ(t.world.FindRoot("Reset"), nullptr) << "it belonged to the scene that was replaced";
}

TEST(CheckResetScene, InEventModeItBroadcastsLevelResetAndLoadsNothing) {
    test::TestWorld t;
    ASSERT_TRUE(t.LoadScene(R"({"objects": [
      {"name": "Reset", "components": [{"type": "CheckResetScene", "OnReset": "LevelResetEvent"}]}
    ]})"));
    const auto& reset = *t.world.FindRoot("Reset")->GetComponent<CheckResetScene>();
    ASSERT_EQ(reset.OnReset, CheckResetScene::Type::LevelResetEvent);
    int resets = 0;
    tween::TweenExt::Add(reset, tween::GameEvent::LevelReset, [&resets] { ++resets; });
    // Counted after the test's own load, so a difference later on could only come from the button.
    const std::size_t loads = t.scenes.History().size();
    t.input.TapButton("Esc");
    t.Step(3);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(t.scenes.History().size(), loads);
    EXPECT_NE(t.world.FindRoot("Reset"), nullptr);
}

}  // namespace
}  // namespace sw::lib
