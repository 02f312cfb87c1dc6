/*
 * Checks ThrowMotion, which throws an object to an offset from where it stands, over a peak of a
 * given height reached after a given time. The first tests call ComputeArc alone and compare its
 * numbers with constant acceleration worked out by hand. The fixture's tests call Play and step
 * the world to see the object follow such an arc. They leave the height and its time at the
 * defaults, 3 reached after 0.3 s.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "lib/motion/ThrowMotion.h"
#include "platform/core/Log.h"
#include "tests/lib/motion/MotionTestUtil.h"
#include "tests/support/TestWorld.h"

namespace sw::lib {
namespace {

using platform::Transform;
using platform::Vec3;
using test::ExpectNear;
using test::MakeAt;

TEST(ThrowMotionArcTest, ReachesThePeakAtTheTimeGivenAndLandsOnTheOffset) {
    struct Case {
        Vec3 offset;
        float height, timeToHeight;
        float upSpeed, duration;
    };
    // The rise gives upSpeed = 2 * height / timeToHeight, and the fall takes sqrt(2 * drop /
    // deceleration). In the second case upsSpeed is 20, the deceleration 20 / 0.3 and the drop 3 +
    // 1 = 4, so the fall lasts sqrt(0.12).
    const Case cases[] = {
        {{2, 0, 0}, 3, 0.3f, 20, 0.6f},
        {{2, -1, 0}, 3, 0.3f, 20, 0.3f + std::sqrt(0.12f)},
        {{0, 1, -4}, 2, 0.5f, 8, 0.5f + std::sqrt(0.125f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset.y " << c.offset.y << ", height " << c.height);
        ThrowMotion throwMotion;
        throwMotion.offset = c.offset;
        throwMotion.height = c.height;
        throwMotion.timeToHeight = c.timeToHeight;
        ThrowMotion::Arc arc;
        const Vec3 start{1, 5, 1};
        ASSERT_TRUE(throwMotion.ComputeArc(start, arc));
        EXPECT_NEAR(arc.upSpeed, c.upSpeed, 1e-4f);
        EXPECT_NEAR(arc.acceleration, -c.upSpeed / c.timeToHeight, 1e-3f);
        EXPECT_NEAR(arc.duration, c.duration, 1e-5f);
        // At takes a share of the whole flight from 0 to 1, not seconds, so the peak time is
        // divided by the duration.
        const float peakT = c.timeToHeight / arc.duration;
        EXPECT_NEAR(arc.At(peakT).y, start.y + c.height, 1e-4f);
        // Nothing higher than the peak just before or after it.
        EXPECT_LT(arc.At(peakT - 0.05f).y, start.y + c.height);
        EXPECT_LT(arc.At(peakT + 0.05f).y, start.y + c.height);
        ExpectNear(arc.At(1), start + c.offset);
        ExpectNear(arc.At(0), start);
    }
}

TEST(ThrowMotionArcTest, ALandingAboveThePeakHasNoArc) {
    ThrowMotion throwMotion;
    // One above the default height of 3, so the drop would be -1 and the fall time the root of a
    // negative number.
    throwMotion.offset = {0, 4, 0};
    ThrowMotion::Arc arc;
    EXPECT_FALSE(throwMotion.ComputeArc({0, 0, 0}, arc));
}

class ThrowMotionTest : public ::testing::Test {
  protected:
    sw::test::TestWorld t;
    Transform& thrown = MakeAt(t.world, "Ball", {0, 1, 0});
    ThrowMotion& throwMotion = thrown.GetSceneObject().AddComponent<ThrowMotion>();
};

TEST_F(ThrowMotionTest, PlayFliesThroughThePeakOntoTheOffsetAndStaysThere) {
    throwMotion.offset = {2, 0, 0};
    throwMotion.Play();
    t.Step(18);  // 0.3 s: the peak
    ExpectNear(thrown.Position(), {1, 4, 0}, 2e-3f);
    t.Step(18);  // 0.6 s: the landing
    ExpectNear(thrown.Position(), {2, 1, 0});
    t.Step(30);
    ExpectNear(thrown.Position(), {2, 1, 0});
    EXPECT_FALSE(throwMotion.mainTween.isTweening());
}

TEST_F(ThrowMotionTest, PlayingAgainReplacesTheThrowFromWhereTheObjectIs) {
    throwMotion.offset = {2, 0, 0};
    throwMotion.Play();
    t.Step(18);
    throwMotion.Play();  // from the peak (1, 4, 0) on to (3, 4, 0)
    // 40 frames outlast the 36 of one throw, so the second has landed.
    t.Step(40);
    ExpectNear(thrown.Position(), {3, 4, 0}, 2e-3f);
}

TEST_F(ThrowMotionTest, CancelLeavesTheObjectWhereItIs) {
    throwMotion.offset = {2, 0, 0};
    throwMotion.Play();
    // 0.15 s is a quarter of the flight, so the object is in the air and still rising.
    t.Step(9);
    throwMotion.Cancel();
    const Vec3 there = thrown.Position();
    t.Step(40);
    EXPECT_EQ(thrown.Position(), there);
    EXPECT_GT(there.y, 1.0f);
}

TEST_F(ThrowMotionTest, AnImpossibleThrowIsRefusedAndNothingMoves) {
    throwMotion.offset = {2, 5, 0};
    // Has to exist before Play, which logs the refusal.
    const platform::LogCapture logs;
    throwMotion.Play();
    t.Step(40);
    EXPECT_EQ(thrown.Position(), Vec3(0, 1, 0));
    EXPECT_TRUE(logs.Contains("above the peak"));
}

}  // namespace
}  // namespace sw::lib
