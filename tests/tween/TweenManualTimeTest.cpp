#include <vector>

#include "tests/tween/TweenLayerTestWorld.h"
#include "tween/TweenManualTime.h"

namespace sw::tween::test {
namespace {

using StopMotion = TweenLayerTest;

TEST_F(StopMotion, LazyInitMakesOneClock) {
    TweenManualTime::LazyInit();
    TweenManualTime::LazyInit();
    Step();
    EXPECT_TRUE(TweenManualTime::alreadyHaveInstance());
    EXPECT_EQ(world.FindObjectsOfType<TweenManualTime>().size(), 1u);
    ASSERT_NE(world.FindRoot("~TweenManualTime"), nullptr);
    EXPECT_TRUE(world.FindRoot("~TweenManualTime")->IsStatic());
    // A copy added by hand goes away, leaving its object.
    auto& copy = world.CreateObject("copy").AddComponent<TweenManualTime>();
    const platform::Ref<TweenManualTime> copyRef(copy);
    Step();
    EXPECT_FALSE(copyRef.IsAlive());
    EXPECT_NE(world.FindRoot("copy"), nullptr);
}

TEST_F(StopMotion, ManualTimeTweensStepTenTimesASecondEvenAtTimeScaleZero) {
    world.GetTime().timeScale = 0;
    std::vector<float> values;
    TweenExt::UseStopMotion(TweenExt::Tween(owner, 0.0f, 100.0f).SetDuration(100)).SetOnUpdate([&](float v) {
        if (values.empty() || v != values.back()) values.push_back(v);
    });
    Step(60 * 3);
    // Each jump is one step of the clock; a jump every 0.1 s plus up to a frame.
    for (std::size_t i = 1; i < values.size(); ++i)
        EXPECT_NEAR(values[i] - values[i - 1], 0.1f, 1e-4f) << i;
    const std::size_t jumps = values.size() - 1;
    EXPECT_GE(jumps, 3u * 60 / 7 - 1);
    EXPECT_LE(jumps, 30u);
}

}  // namespace
}  // namespace sw::tween::test
