// The shipped levels' own input: the first press starts a level once, and Esc loads it again.

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/SceneObject.h"
#include "tests/support/TestComponents.h"
#include "tests/support/TestWorld.h"
#include "tween/TweenExt.h"

namespace sw::test {
namespace {

// Loads the level at build index 1, counts LevelStart events through a listener on an object of
// its own, and sends a button, an axis and then Esc. The count runs on across the reload: 0, 1,
// still 1, then 2.
TEST(LevelInput, TheFirstPressStartsTheLevelOnceAndEscLoadsItAgain) {
    TestWorld t(SW_SOURCE_ASSETS);
    ASSERT_TRUE(t.LoadBuildIndex(1));
    platform::SceneObject& keeper = t.world.CreateObject("Keeper");
    // Esc loads the level anew, so the listener's object has to outlive that load for the count to
    // reach 2.
    t.world.DontDestroyOnLoad(keeper);
    int starts = 0;
    tween::TweenExt::Add(keeper.AddComponent<Probe>(), tween::GameEvent::LevelStart, [&starts] { ++starts; });

    t.Step(30);
    EXPECT_EQ(starts, 0) << "nothing pressed yet";
    t.input.TapButton("Confirm");
    t.Step(2);
    EXPECT_EQ(starts, 1);
    t.input.SetAxis("Horizontal", 1);
    t.Step(2);
    t.input.SetAxis("Horizontal", 0);
    EXPECT_EQ(starts, 1) << "once a level";

    t.input.TapButton("Esc");
    t.Step(3);
    EXPECT_EQ(t.scenes.History(), (std::vector<int>{1, 1}));
    t.input.TapButton("Confirm");
    t.Step(2);
    EXPECT_EQ(starts, 2) << "the loaded level starts again";
}

}  // namespace
}  // namespace sw::test
