/*
 * Checks what a tween handle answers and does when it is empty, stale or live. A TweenExt call
 * starts a tween, setTweenId stores its id in the handle, and Step then advances the world by
 * whole frames. The handle finds its tween through that id, so the tests look at what becomes of
 * it once the tween has ended or its slot is taken again. The rest cover skipping to the end, also
 * in a ping-pong loop, and setting the progress directly.
 */
#include <vector>

#include "tests/tween/TweenLayerTestWorld.h"

namespace sw::tween::test {
namespace {

using TweenIDs = TweenLayerTest;

TEST_F(TweenIDs, AnEmptyHandleIsHarmless) {
    TweenID handle;
    EXPECT_FALSE(handle.ID.has_value());
    EXPECT_EQ(handle.unwrapValue(), TweenID::NULL_TWEEN_ID);
    EXPECT_EQ(static_cast<int>(handle), -1);
    EXPECT_FALSE(handle.isTweening());
    EXPECT_TRUE(handle.isNotTweening());
    EXPECT_EQ(handle.tween(), nullptr);
    EXPECT_EQ(handle.UpdateRatio(0.5f), nullptr);
    handle.Cancel();
    handle.SkipToEnd();
    // A handle made from -1 does hold a value, although it unwraps to the same number that the
    // empty handle converts to.
    const TweenID minusOne(-1);
    EXPECT_TRUE(minusOne.ID.has_value());
    EXPECT_EQ(minusOne.unwrapValue(), -1);
}

TEST_F(TweenIDs, AStaleHandleDoesNotTouchTheTweenThatReusedItsSlot) {
    TweenID old;
    TweenExt::setTweenId(TweenExt::After(owner, 0.01f, [] {}), old);
    Step();
    EXPECT_FALSE(old.isTweening());
    TweenID current;
    bool ran = false;
    TweenExt::setTweenId(TweenExt::After(owner, 0.1f, [&] { ran = true; }), current);
    // The low 16 bits name the slot. Without this reuse, the checks below would pass without
    // proving anything about stale handles.
    ASSERT_EQ(old.unwrapValue() & 0xFFFF, current.unwrapValue() & 0xFFFF);
    old.Cancel();
    EXPECT_EQ(old.tween(), nullptr);
    EXPECT_TRUE(current.isTweening());
    // Seven frames are 0.117 s, past the 0.1 s of the timer.
    Step(7);
    EXPECT_TRUE(ran);
}

TEST_F(TweenIDs, SkipToEndShowsTheEndOfAOneShotWithoutCompleting) {
    platform::Transform& t = owner.GetTransform();
    bool completed = false;
    TweenID move;
    TweenExt::setTweenId(TweenExt::TweenPos(t, {4, 0, 0}, 1).SetOnComplete([&] { completed = true; }), move);
    Step(3);
    move.SkipToEnd();
    EXPECT_EQ(t.Position(), (platform::Vec3{4, 0, 0}));
    EXPECT_FALSE(move.isTweening());
    Step(3);
    EXPECT_FALSE(completed);
}

TEST_F(TweenIDs, SkipToEndOfAPingPongPulseLeavesTheStartValue) {
    platform::Transform& t = owner.GetTransform();
    TweenID pulse;
    TweenExt::setTweenId(TweenExt::TweenScale(t, {2, 2, 2}, 0.5f).SetLoopPingPong(1), pulse);
    Step(10);
    pulse.SkipToEnd();
    // One frame's step past the start at most.
    EXPECT_NEAR(t.LocalScale().x, 1.0f, 1.0f / 30 + 1e-4f);
    EXPECT_FALSE(pulse.isTweening());
}

// The way back of a round trip ends at the start as well: skipping there shows the start, not the
// far end it is coming from.
TEST_F(TweenIDs, SkipToEndOfAPingPongPulseOnItsWayBackLeavesTheStartValue) {
    platform::Transform& t = owner.GetTransform();
    // 30 frames there, 30 back: at the turn itself, a third of the way back, two frames before home.
    for (const int frames : {30, 40, 58}) {
        t.SetLocalScale({1, 1, 1});
        TweenID pulse;
        TweenExt::setTweenId(TweenExt::TweenScale(t, {2, 2, 2}, 0.5f).SetLoopPingPong(1), pulse);
        Step(frames);
        ASSERT_TRUE(pulse.isTweening()) << frames;
        // The pulse covers 1 in 30 frames. After 58 frames it is still 2/30 = 0.067 above the
        // start, more than the 1/30 that is tolerated after the skip.
        ASSERT_GT(t.LocalScale().x, 1.0f + 1.0f / 30) << frames << ": still away from the start";
        pulse.SkipToEnd();
        EXPECT_NEAR(t.LocalScale().x, 1.0f, 1.0f / 30 + 1e-4f) << frames;
        EXPECT_FALSE(pulse.isTweening()) << frames;
    }
}

TEST_F(TweenIDs, UpdateRatioMovesARunningTween) {
    std::vector<float> values;
    TweenID handle;
    TweenExt::setTweenId(
        TweenExt::Tween(owner, 0.0f, 10.0f).SetDuration(1).SetOnUpdate([&](float v) { values.push_back(v); }),
        handle);
    Step();
    ASSERT_NE(handle.UpdateRatio(0.5f), nullptr);
    // No step follows the call, so UpdateRatio itself ran the callback. The value lies one frame
    // past the middle: 5 + 10/60 = 5.167.
    EXPECT_NEAR(values.back(), 5.0f + 10 * FRAME, 1e-4f);
}

}  // namespace
}  // namespace sw::tween::test
