#pragma once
// The scripted character of the long factory runs: it walks straight at a steady speed, picks up
// sugar as the pickup zone would hand it over, and takes whole kinds off its stack (spent or sold
// away from every building). ScriptedRound walks it through a test's round of stops, one frame at
// a time; which stops, and in what order, is each test's own plan.

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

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

// A round of stops. At a harvest stop the character picks up a sugar item every HARVEST_EVERY
// seconds until it carries HARVEST_UP_TO (or its stack is full); at any other stop it stays
// `stay` seconds and then until the stop is `done`, or MAX_WAIT seconds longer at most. The stop
// after each one is the plan's `next`, given the stop and the rounds completed (returns to stop 0).
struct ScriptedRound {
    static constexpr double HARVEST_EVERY = 0.1;
    static constexpr int HARVEST_UP_TO = 20;

    struct Stop {
        Spot spot;
        double stay = 0;
        bool harvest = false;
        std::function<void()> onArrival{};
        std::function<bool()> done{};
    };

    ScriptedRound(ScriptedCarrier& carrier, std::vector<Stop> stops,
                  std::function<int(int stop, int round)> next)
        : carrier(carrier), stops(std::move(stops)), next(std::move(next)) {}

    ScriptedCarrier& carrier;
    std::vector<Stop> stops;
    std::function<int(int stop, int round)> next;
    double maxWait = std::numeric_limits<double>::infinity();

    // The character starts at stop 0, harvesting.
    int stop = 0;
    int round = 0;

    void Frame() {
        const Stop& at = stops[static_cast<std::size_t>(stop)];
        switch (task_) {
            case Task::Harvest:
                if (carrier.Now() >= nextHarvest_) {
                    carrier.PickUpSugar();
                    nextHarvest_ = carrier.Now() + HARVEST_EVERY;
                }
                if (carrier.w.Wallet(ResourceType::RawSugar) >= HARVEST_UP_TO || carrier.w.Stack().IsFull())
                    NextStop();
                break;
            case Task::Walk:
                if (carrier.StepToward(at.spot)) {
                    if (at.onArrival) at.onArrival();
                    task_ = at.harvest ? Task::Harvest : Task::Stay;
                    until_ = carrier.Now() + at.stay;
                }
                break;
            case Task::Stay:
                if (carrier.Now() >= until_ && (!at.done || at.done() || carrier.Now() >= until_ + maxWait))
                    NextStop();
                break;
        }
    }

  private:
    enum class Task { Harvest, Walk, Stay };

    void NextStop() {
        stop = next(stop, round);
        if (stop == 0) ++round;
        task_ = Task::Walk;
    }

    Task task_ = Task::Harvest;
    double until_ = 0;
    double nextHarvest_ = 0;
};

}  // namespace sw::game::factory_level
