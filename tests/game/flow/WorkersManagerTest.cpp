/*
 * Loads a game manager with a workers manager on its child object, then adds a second workers
 * manager beside the first, checking which one `instance` names each time and that a pause leaves
 * the save store without keys.
 */
#include <gtest/gtest.h>

#include "game/flow/WorkersManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "tests/support/TestWorld.h"

namespace sw::game {
namespace {

TEST(WorkersManager, TheGameManagerStartsItInItsPlaceAndTheNewestOneWins) {
    test::TestWorld t;
    const platform::LogCapture log;
    ASSERT_TRUE(t.LoadScene(R"({"objects": [{"name": "GameManager",
        "components": [{"type": "IdleGameManager"}],
        "children": [{"name": "Workers", "components": [{"type": "WorkersManager"}]}]}]})"));
    platform::SceneObject& workers =
        t.world.FindRoot("GameManager")->GetTransform().Find("Workers")->GetSceneObject();
    WorkersManager* first = workers.GetComponent<WorkersManager>();
    EXPECT_EQ(WorkersManager::instance.Get(), first) << "registered by the game manager's start-up";
    EXPECT_TRUE(log.Contains("PlayerAbilities")) << "the manager names what is missing...";
    EXPECT_FALSE(log.Contains("WorkersManager")) << "...and the workers are not";

    // The manager's start-up ran during the load, so the newcomer needs its own Init() call. The
    // component count is read after a step, and `first` must not be used from there on.
    WorkersManager& second = workers.AddComponent<WorkersManager>();
    second.Init();
    t.Step();
    EXPECT_EQ(WorkersManager::instance.Get(), &second);
    EXPECT_EQ(workers.GetComponents<WorkersManager>().size(), 1u) << "the older one is destroyed";
    t.world.SendApplicationPause(true);
    EXPECT_TRUE(t.saves.Keys().empty()) << "the workers store nothing";
}

}  // namespace
}  // namespace sw::game
