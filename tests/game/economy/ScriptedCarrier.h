#pragma once
// The scripted character of the long factory runs: it walks straight at a steady speed, picks up
// sugar as the pickup zone would hand it over, and takes whole kinds off its stack (spent or sold
// away from every building). What it does when is each test's own plan.

#include <gtest/gtest.h>

#include <any>
#include <cmath>

#include "game/player/ResourceObject.h"
#include "tests/game/economy/FactoryLevel.h"
#include "tween/TweenExt.h"

namespace sw::game::factory_level {

struct ScriptedCarrier {
    static constexpr float WALK_SPEED = 8;  // units a second

    FactoryScene& w;
    int sugarGiven = 0;

    [[nodiscard]] double Now() const { return w.t.world.GetTime().unscaledTime; }
    [[nodiscard]] platform::Transform& Body() const { return w.t.world.FindRoot("Player")->GetTransform(); }

    // One sugar item onto the stack, unless it is full.
    void PickUpSugar() {
        PlayerResourceStack& stack = w.Stack();
        if (stack.IsFull()) return;
        ResourceObject* item = ResourceObject::Spawn(ResourceType::RawSugar, Body());
        ASSERT_NE(item, nullptr);
        const int before = w.Wallet(ResourceType::RawSugar);
        tween::TweenExt::Dispatch(stack, tween::GameEvent::PlayerCollectRes, std::any(item));
        ASSERT_EQ(w.Wallet(ResourceType::RawSugar), before + 1);
        ++sugarGiven;
    }

    // Takes every item of `kind` off the stack and out of the level; returns how many.
    int TakeOffAll(ResourceType kind) {
        PlayerResourceStack& stack = w.Stack();
        int taken = 0;
        while (ResourceObject* item = stack.GetLastRes(kind)) {
            stack.DonateRes(*item);
            w.t.world.Destroy(&item->GetSceneObject());
            ++taken;
        }
        return taken;
    }

    // One frame's walk toward `goal`; true once there.
    bool StepToward(Spot goal) {
        const platform::Vec3 at = Body().Position();
        const platform::Vec3 to{goal.x, 0, goal.z};
        const platform::Vec3 way = to - at;
        const float step = WALK_SPEED * w.t.dt;
        const float left = std::sqrt(way.x * way.x + way.z * way.z);
        Body().SetPosition(left <= step ? to : at + way * (step / left));
        return left <= step;
    }
};

}  // namespace sw::game::factory_level
