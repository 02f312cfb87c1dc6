/*
 * Tests coroutines that belong to a behaviour and are resumed by the world's frames. A routine
 * runs up to its first wait as soon as it is started, and each Step then resumes those whose wait
 * is over. The tests note the frame number at each resumption, or count passes of an endless loop,
 * to show when waits end and what stops a routine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"

namespace sw::platform {
namespace {

// Runs the routine it is given and notes the frame at each step.
class Runner : public Behaviour {
  public:
    std::vector<std::string> steps;

    void Note(const std::string& what) {
        // The frame count is 0 until the first step, so a routine started before it notes "@0".
        steps.push_back(what + "@" + std::to_string(GetWorld().GetTime().frameCount));
    }
    Routine Waits() {
        Note("begin");
        co_await WaitFrame{};
        Note("frame");
        co_await WaitSeconds{0.05f};
        Note("scaled");
        co_await WaitUnscaledSeconds{0.05f};
        Note("unscaled");
        co_await WaitEndOfFrame{};
        Note("end-of-frame");
    }
    Routine Child() {
        Note("child");
        co_await WaitFrame{};
        Note("child-done");
    }
    Routine Parent() {
        Note("parent");
        // The child begins in the same frame, and the parent goes on in the frame where the child
        // ends, with no extra frame between them.
        co_await Child();
        Note("parent-done");
    }
    // The counter is held by reference across frames, so it must outlive the routine. It rises
    // before the wait, so starting alone counts one.
    Routine Forever(int& counter) {
        while (true) {
            ++counter;
            co_await WaitFrame{};
        }
    }
};

class Routines : public testing::Test {
  protected:
    World world;
    // Built from the world, so it must stay declared after it.
    Runner& runner = world.CreateObject("runner").AddComponent<Runner>();
    void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i)
            world.Step(dt);
    }
};

TEST_F(Routines, WaitsResumeInTheirFrames) {
    Frames(1);  // frame 1
    runner.StartRoutine(runner.Waits());
    Frames(6);  // frames 2..7 at 0.02 s
    // Scaled 0.05 s after frame 2 (t = 0.04) is due at t >= 0.09: frame 5 (t = 0.10). Unscaled
    // 0.05 s after that is due at frame 8, so run two more.
    Frames(2);
    const std::vector<std::string> expected{"begin@1", "frame@2", "scaled@5", "unscaled@8", "end-of-frame@8"};
    EXPECT_EQ(runner.steps, expected);
}

TEST_F(Routines, ScaledWaitsHoldAtTimeScaleZeroButUnscaledOnesGoOn) {
    // Ten frames of 0.02 s give 0.2 s of unscaled time, enough for the 0.1 s wait, while scaled
    // time stands still.
    world.GetTime().timeScale = 0;
    struct Local : Behaviour {
        bool scaledDone = false, unscaledDone = false;
        Routine Scaled() {
            co_await WaitSeconds{0.1f};
            scaledDone = true;
        }
        Routine Unscaled() {
            co_await WaitUnscaledSeconds{0.1f};
            unscaledDone = true;
        }
    };
    auto& local = world.CreateObject("local").AddComponent<Local>();
    local.StartRoutine(local.Scaled());
    local.StartRoutine(local.Unscaled());
    Frames(10);
    EXPECT_FALSE(local.scaledDone);
    EXPECT_TRUE(local.unscaledDone);
    world.GetTime().timeScale = 1;
    // Now scaled time runs again: 6 x 0.02 = 0.12 s, past the 0.1 s wait.
    Frames(6);
    EXPECT_TRUE(local.scaledDone);
}

TEST_F(Routines, NestedRoutineRunsToItsEndFirst) {
    runner.StartRoutine(runner.Parent());
    Frames(1);
    const std::vector<std::string> expected{"parent@0", "child@0", "child-done@1", "parent-done@1"};
    EXPECT_EQ(runner.steps, expected);
}

TEST_F(Routines, StopWhenTheBehaviourIsDisabledOrDestroyed) {
    int counter = 0;
    runner.StartRoutine(runner.Forever(counter));
    Frames(3);
    // One at the start plus one for each of three frames.
    EXPECT_EQ(counter, 4);
    runner.SetEnabled(false);
    // Enabling again does not bring the routine back; it has to be started anew, as below.
    runner.SetEnabled(true);
    Frames(3);
    EXPECT_EQ(counter, 4) << "disabling stopped it for good";

    runner.StartRoutine(runner.Forever(counter));
    EXPECT_EQ(world.GetRoutines().Count(), 1u);
    world.Destroy(runner.GetSceneObject());
    Frames(3);
    // From 4, the start makes 5 and the first frame 6; the other two frames find nothing to run.
    EXPECT_EQ(counter, 6) << "ran once at start and once in the frame the destroy was asked in";
    EXPECT_EQ(world.GetRoutines().Count(), 0u);
}

TEST_F(Routines, StopRoutineByHandleLeavesOthers) {
    int a = 0;
    int b = 0;
    const RoutineHandle first = runner.StartRoutine(runner.Forever(a));
    runner.StartRoutine(runner.Forever(b));
    runner.StopRoutine(first);
    Frames(2);
    // The first routine had already counted once when it was started; the other counts 1 + 2
    // frames.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
}

TEST_F(Routines, WaitUntilChecksEveryFrame) {
    bool open = false;
    bool passed = false;
    struct Local : Behaviour {
        Routine Gate(bool& gate, bool& through) {
            // Reads the test's own flag through a reference, so setting it between frames is
            // noticed in the next one.
            co_await WaitUntil{[&gate] { return gate; }};
            through = true;
        }
    };
    auto& local = world.CreateObject("gate").AddComponent<Local>();
    local.StartRoutine(local.Gate(open, passed));
    Frames(3);
    EXPECT_FALSE(passed);
    open = true;
    Frames(1);
    EXPECT_TRUE(passed);
}

}  // namespace
}  // namespace sw::platform
