// The world's engine: made on first use, the same one on every later ask, and a new one for a new
// world or after the old one was replaced, even when the new world takes the old one's memory.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/core/World.h"
#include "platform/tween_engine/TweenEngine.h"

namespace sw::platform::test {
namespace {

TEST(TweenEngineOf, EachWorldHasItsOwnEngineAndKeepsIt) {
    World a;
    World b;
    TweenEngine& first = TweenEngine::Of(a);
    EXPECT_EQ(&TweenEngine::Of(a), &first);
    TweenEngine& other = TweenEngine::Of(b);
    EXPECT_NE(&other, &first);
    EXPECT_EQ(&TweenEngine::Of(a), &first);
    EXPECT_EQ(&TweenEngine::Of(b), &other);
    EXPECT_EQ(a.FindService<TweenEngine>(), &first);
}

TEST(TweenEngineOf, AReplacedEngineIsNotHandedOutAgain) {
    World world;
    TweenEngine::Of(world).Init(TweenEngine::DEFAULT_CAPACITY + 100);
    TweenEngine& replacement = world.AddService(std::make_unique<TweenEngine>());
    EXPECT_EQ(&TweenEngine::Of(world), &replacement);
    EXPECT_EQ(TweenEngine::Of(world).TweenCapacity(), TweenEngine::DEFAULT_CAPACITY);
}

TEST(TweenEngineOf, AWorldMadeWhereAnEndedOneLayGetsANewEngine) {
    std::optional<World> world;
    world.emplace();
    TweenEngine::Of(*world).Init(TweenEngine::DEFAULT_CAPACITY + 100);
    world.reset();
    world.emplace();  // the same storage, so the same address
    TweenEngine& fresh = TweenEngine::Of(*world);
    EXPECT_EQ(world->FindService<TweenEngine>(), &fresh);
    EXPECT_EQ(fresh.TweenCapacity(), TweenEngine::DEFAULT_CAPACITY);
    // The new engine runs in its world's frame.
    float seen = -1;
    fresh.Value({}, 0.0f, 1.0f, 1).SetOnUpdate([&](float v) { seen = v; });
    world->Step(0.5f);
    EXPECT_GT(seen, 0.0f);
}

}  // namespace
}  // namespace sw::platform::test
