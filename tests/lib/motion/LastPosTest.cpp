/*
 * Tracks how far an object has moved from a recorded position, which catches up only once the
 * distance passes a threshold. In each frame the direction is measured first and the position
 * recorded after, so slow movement adds up instead of being lost.
 */
#include <gtest/gtest.h>

#include "lib/motion/LastPos.h"
#include "tests/lib/motion/MotionTestUtil.h"
#include "tests/support/TestWorld.h"

namespace sw::lib {
namespace {

using test::ExpectNear;

class LastPosTest : public ::testing::Test {
  protected:
    sw::test::TestWorld t;
    platform::SceneObject& object = t.world.CreateObject("Walker");
    // Added before the tracker, so it moves first in each frame.
    test::Mover& mover = object.AddComponent<test::Mover>();
    LastPos& last = object.AddComponent<LastPos>();
};

TEST_F(LastPosTest, SlowMovementAddsUpUntilItPassesTheThreshold) {
    mover.step = {0.004f, 0, 0};
    float recorded = 0;
    for (int frame = 1; frame <= 9; ++frame) {
        SCOPED_TRACE(frame);
        t.Step();
        // Two steps make 0.008 and are not recorded; the third makes 0.012 and is. Frames 4 and 5
        // therefore still show 0.012, and frame 6 shows 0.024.
        if (frame % 3 == 0) recorded = 0.004f * static_cast<float>(frame);
        EXPECT_NEAR(last.pos.x, recorded, 1e-6f);
        EXPECT_TRUE(last.isMoving());
    }
}

TEST_F(LastPosTest, DirectionIsTheWayFromTheRecordedPosition) {
    mover.step = {0.004f, 0, 0.003f};
    t.Step(2);
    ExpectNear(last.direction, {0.008f, 0, 0.006f}, 1e-6f);
    // The length of (0.008, 0, 0.006) is 0.01: two frames of movement, not one.
    EXPECT_NEAR(last.delta(), 0.01f, 1e-6f);
    ExpectNear(last.nonZeroDirection, last.direction, 0);
}

TEST_F(LastPosTest, AfterStoppingTheLastRealDirectionIsKept) {
    mover.step = {0, 0, 0.004f};
    // Stopping after five frames would leave 0.008 unrecorded, and isMoving would stay true.
    t.Step(6);  // pos was recorded at the sixth frame
    mover.step = {0, 0, 0};
    t.Step(3);
    EXPECT_FALSE(last.isMoving());
    EXPECT_EQ(last.delta(), 0);
    ExpectNear(last.nonZeroDirection, {0, 0, 0.012f}, 1e-6f);
}

TEST_F(LastPosTest, UpdateCurrentDataAndResetWorkAtOnce) {
    t.Step();
    object.GetTransform().SetPosition({0, 1, 0});
    last.UpdateCurrentData();
    ExpectNear(last.direction, {0, 1, 0}, 0);
    ExpectNear(last.pos, {0, 0, 0}, 0);  // recording waits for the frame

    last.Reset();
    // Reset records the current position at once, which clears the movement but keeps the last
    // real direction.
    ExpectNear(last.pos, {0, 1, 0}, 0);
    EXPECT_FALSE(last.isMoving());
    ExpectNear(last.nonZeroDirection, {0, 1, 0}, 0);
}

TEST_F(LastPosTest, TheStartingPositionIsRecordedBeforeTheFirstFrame) {
    platform::SceneObject& other = t.world.CreateObject("Placed");
    other.GetTransform().SetPosition({3, 0, 0});
    LastPos& tracker = other.AddComponent<LastPos>();
    t.Step();
    // Recorded any later, the placement at x = 3 would look like movement away from the origin.
    EXPECT_FALSE(tracker.isMoving());
    ExpectNear(tracker.pos, {3, 0, 0}, 0);
}

}  // namespace
}  // namespace sw::lib
