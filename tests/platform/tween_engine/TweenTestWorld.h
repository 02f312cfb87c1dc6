#pragma once
// A world with its tweening engine, stepped at a fixed frame time.

#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/tween_engine/TweenEngine.h"

namespace sw::platform::test {

inline constexpr float FRAME = 1.0f / 60.0f;

class TweenTest : public ::testing::Test {
  protected:
    World world;
    TweenEngine& engine = TweenEngine::Of(world);

    void Step(int frames = 1, float dt = FRAME) {
        for (int i = 0; i < frames; ++i)
            world.Step(dt);
    }
    SceneObject& Make(const char* name = "object") { return world.CreateObject(name); }
};

}  // namespace sw::platform::test
