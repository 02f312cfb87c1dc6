// Work for the picture alone (DrawUpdate, the BeforeDraw hooks) runs in its place in the frame
// while the frames are drawn, and not at all while nobody sees them; and the phase hooks stay
// sound while hooks add and remove hooks from inside a pass.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"

namespace sw::platform {
namespace {

using Calls = std::vector<std::string>;

class Late : public Behaviour {
  public:
    explicit Late(Calls& calls) : calls_(calls) {}
    void LateUpdate() override { calls_.push_back(GetSceneObject().GetName() + ".LateUpdate"); }

  private:
    Calls& calls_;
};

class Drawn : public Behaviour {
  public:
    explicit Drawn(Calls& calls) : calls_(calls) {}
    void DrawUpdate() override { calls_.push_back(GetSceneObject().GetName() + ".DrawUpdate"); }

  private:
    Calls& calls_;
};

// Both hooks; its LateUpdate can switch it off, which must stop its DrawUpdate in the same frame.
class Both : public Behaviour {
  public:
    explicit Both(Calls& calls) : calls_(calls) {}
    void LateUpdate() override {
        calls_.push_back("both.LateUpdate");
        if (disableInLateUpdate) SetEnabled(false);
    }
    void DrawUpdate() override { calls_.push_back("both.DrawUpdate"); }
    bool disableInLateUpdate = false;

  private:
    Calls& calls_;
};

class DrawnFrames : public testing::Test {
  protected:
    DrawnFrames() {
        world.GetTime().fixedDeltaTime = 1000;  // no fixed steps: the lists read simply
        for (FramePhase phase : {FramePhase::CameraRig, FramePhase::BeforeDraw, FramePhase::Render}) {
            const char* name = phase == FramePhase::CameraRig    ? "rig"
                               : phase == FramePhase::BeforeDraw ? "beforeDraw"
                                                                 : "render";
            world.AddPhaseHook(phase, [this, name] { calls.emplace_back(name); });
        }
    }
    void Frame() {
        calls.clear();
        world.Step(0.01f);
    }
    Calls calls;
    World world;
};

TEST_F(DrawnFrames, DrawUpdateKeepsItsPlaceAmongTheLateUpdates) {
    world.CreateObject("a").AddComponent<Late>(calls);
    world.CreateObject("b").AddComponent<Drawn>(calls);
    world.CreateObject("c").AddComponent<Late>(calls);
    ASSERT_TRUE(world.FramesDrawn()) << "a world draws its frames unless told otherwise";
    Frame();
    const Calls drawn{"a.LateUpdate", "b.DrawUpdate", "c.LateUpdate", "rig", "beforeDraw", "render"};
    EXPECT_EQ(calls, drawn);

    world.SetFramesDrawn(false);
    Frame();
    EXPECT_EQ(calls, (Calls{"a.LateUpdate", "c.LateUpdate", "rig", "render"}));

    // Back on, it is where it was: no re-listing moved it behind the others.
    world.SetFramesDrawn(true);
    Frame();
    EXPECT_EQ(calls, drawn);
}

TEST_F(DrawnFrames, ABehaviourEnabledWhileNothingIsDrawnJoinsTheListForLater) {
    world.SetFramesDrawn(false);
    auto& drawn = world.CreateObject("b").AddComponent<Drawn>(calls);
    world.CreateObject("c").AddComponent<Late>(calls);
    Frame();
    drawn.SetEnabled(false);
    drawn.SetEnabled(true);  // re-listed: now after c
    world.SetFramesDrawn(true);
    Frame();
    EXPECT_EQ(calls, (Calls{"c.LateUpdate", "b.DrawUpdate", "rig", "beforeDraw", "render"}));
}

TEST_F(DrawnFrames, BothHooksRunLateUpdateFirstAndStopWithTheBehaviour) {
    auto& both = world.CreateObject("both").AddComponent<Both>(calls);
    Frame();
    EXPECT_EQ(calls, (Calls{"both.LateUpdate", "both.DrawUpdate", "rig", "beforeDraw", "render"}));
    both.disableInLateUpdate = true;
    Frame();
    EXPECT_EQ(calls, (Calls{"both.LateUpdate", "rig", "beforeDraw", "render"}));
}

// On its first LateUpdate, destroys one object at once and makes another that has a LateUpdate.
class Culler : public Behaviour {
  public:
    Culler(Calls& calls, SceneObject& victim) : calls_(calls), victim_(victim) {}
    void LateUpdate() override {
        calls_.push_back("culler.LateUpdate");
        if (done_) return;
        done_ = true;
        if (SceneObject* victim = victim_.Get()) GetWorld().DestroyImmediate(*victim);
        GetWorld().CreateObject("joiner").AddComponent<Late>(calls_);
    }

  private:
    Calls& calls_;
    Ref<SceneObject> victim_;
    bool done_ = false;
};

TEST_F(DrawnFrames, UndrawnLateUpdatesSkipWhatLeftDuringThePassAndTakeJoinersNextFrame) {
    world.SetFramesDrawn(false);
    world.CreateObject("a").AddComponent<Late>(calls);
    world.CreateObject("b").AddComponent<Drawn>(calls);
    SceneObject& victim = world.CreateObject("victim");
    world.CreateObject("culler").AddComponent<Culler>(calls, victim);
    victim.AddComponent<Late>(calls);  // listed after the culler, which takes it away first
    world.CreateObject("c").AddComponent<Late>(calls);
    Frame();
    EXPECT_EQ(calls, (Calls{"a.LateUpdate", "culler.LateUpdate", "c.LateUpdate", "rig", "render"}));
    Frame();
    EXPECT_EQ(calls, (Calls{"a.LateUpdate", "culler.LateUpdate", "c.LateUpdate", "joiner.LateUpdate", "rig",
                            "render"}));
    world.SetFramesDrawn(true);
    Frame();
    EXPECT_EQ(calls, (Calls{"a.LateUpdate", "b.DrawUpdate", "culler.LateUpdate", "c.LateUpdate",
                            "joiner.LateUpdate", "rig", "beforeDraw", "render"}));
}

TEST(PhaseHooks, AHookThatAddsManyHooksStillReadsItsOwnCaptures) {
    World world;
    Calls calls;
    // A capture on the heap, read after the list has grown (and moved) under the running hook.
    const auto name = std::make_shared<std::string>("the first hook, with a name too long to fit inline");
    world.AddPhaseHook(FramePhase::Render, [&world, &calls, name] {
        if (calls.empty()) {
            for (int i = 0; i < 64; ++i)
                world.AddPhaseHook(FramePhase::Render, [&calls] { calls.emplace_back("added"); });
        }
        calls.push_back(*name);
    });
    world.Step(0.01f);
    ASSERT_EQ(calls.size(), 65u) << "hooks added in a pass run in that pass";
    EXPECT_EQ(calls.front(), *name);
    EXPECT_EQ(calls.back(), "added");
}

TEST(PhaseHooks, RemovedHooksStopAtOnceAndTheRunningOneFinishes) {
    World world;
    Calls calls;
    World::HookId second = 0;
    World::HookId first = 0;
    const auto text = std::make_shared<std::string>("the first hook goes on after removing itself");
    first = world.AddPhaseHook(FramePhase::Tweens, [&, text] {
        world.RemovePhaseHook(first);
        world.RemovePhaseHook(second);
        calls.push_back(*text);  // its own captures are still there
    });
    second = world.AddPhaseHook(FramePhase::Tweens, [&] { calls.emplace_back("second"); });
    world.AddPhaseHook(FramePhase::Tweens, [&] { calls.emplace_back("third"); });
    world.Step(0.01f);
    EXPECT_EQ(calls, (Calls{*text, "third"}));
    calls.clear();
    world.Step(0.01f);
    EXPECT_EQ(calls, (Calls{"third"}));
}

TEST(PhaseHooks, HooksRemovedWhileTheirPhaseNeverRunsLeaveNothingBehind) {
    World world;
    world.SetFramesDrawn(false);  // the BeforeDraw hooks never run
    const auto held = std::make_shared<int>(0);
    for (int i = 0; i < 100; ++i) {
        const World::HookId id = world.AddPhaseHook(FramePhase::BeforeDraw, [held] { ++*held; });
        world.RemovePhaseHook(id);
        world.Step(0.01f);
    }
    EXPECT_EQ(held.use_count(), 1) << "every removed hook let go of what it held";
    EXPECT_EQ(*held, 0);
}

}  // namespace
}  // namespace sw::platform
