#pragma once
// A world for the tween layer's tests, stepped at 60 frames per second, with one behaviour to own
// timers and listeners.

#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/tween_engine/TweenEngine.h"
#include "tween/TweenExt.h"

namespace sw::tween::test {

inline constexpr float FRAME = 1.0f / 60.0f;

class Owner : public platform::Behaviour {};

class TweenLayerTest : public ::testing::Test {
  protected:
    platform::World world;
    platform::TweenEngine& engine = platform::TweenEngine::Of(world);
    Owner& owner = world.CreateObject("owner").AddComponent<Owner>();

    void Step(int frames = 1, float dt = FRAME) {
        for (int i = 0; i < frames; ++i)
            world.Step(dt);
    }
};

}  // namespace sw::tween::test
