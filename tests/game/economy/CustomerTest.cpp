/*
 * Drives the customer at the back of a loaded queue by hand and reads its position and animator:
 * the random idle pose, the delayed step and a step cut short by another. The idle parameter ties
 * them together: 1 to 4 picks an idle pose and 0 goes with walking.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/economy/Customer.h"
#include "game/economy/CustomerLineup.h"
#include "lib/util/GameUtil.h"
#include "tests/game/economy/MarketLevel.h"
#include "tests/support/Expect.h"

namespace sw::game {
namespace {

using platform::Vec3;
using sw::test::Vec3Near;

struct Walker : test_level::MarketWorld {
    Customer& Back() const { return *Lineup().customers.back(); }
};

TEST_F(Walker, IdlePosesAreDrawnFromOneToFour) {
    LoadMarket();
    // A fixed seed makes the 200 draws repeat from run to run; comparing the exact set catches
    // both a missing pose and one out of range.
    lib::GameUtil::SetRandomSeed(5);
    std::set<int> poses;
    for (int i = 0; i < 200; ++i) {
        Back().PlayIdle();
        poses.insert(Back().animator->GetInteger(Customer::IDLE_PARAMETER));
    }
    EXPECT_EQ(poses, (std::set<int>{1, 2, 3, 4}));
}

TEST_F(Walker, AStepWalksWhileItMovesAndIdlesBeforeAndAfter) {
    LoadMarket();
    Customer& customer = Back();
    platform::Animator& animator = *customer.animator;
    const Vec3 to = customer.GetTransform().Position() + Vec3{0, 0, 2};
    customer.MarchTo(to).SetDelay(0.2f);

    // Waiting for the delay: still idling, in place.
    t.StepSeconds(0.1);
    EXPECT_GE(animator.GetInteger(Customer::IDLE_PARAMETER), 1);
    EXPECT_EQ(animator.CurrentState(), "Idle");

    // 0.35 s after the call: 0.2 s of delay and half of the 0.3 s step.
    t.StepSeconds(0.25);  // halfway along the step
    EXPECT_EQ(animator.GetInteger(Customer::IDLE_PARAMETER), 0);
    EXPECT_EQ(animator.CurrentState(), "Walking");
    EXPECT_FALSE(Vec3Near(customer.GetTransform().Position(), to));

    // Now at 0.65 s, past the step's end at 0.5 s.
    t.StepSeconds(0.3);
    EXPECT_TRUE(Vec3Near(customer.GetTransform().Position(), to));
    EXPECT_GE(animator.GetInteger(Customer::IDLE_PARAMETER), 1);
    t.Step();  // the animator takes the transition back at the end of the frame
    EXPECT_EQ(animator.CurrentState(), "Idle");
}

TEST_F(Walker, ANewStepReplacesTheOneUnderWay) {
    LoadMarket();
    Customer& customer = Back();
    const Vec3 start = customer.GetTransform().Position();
    customer.MarchTo(start + Vec3{4, 0, 0});
    t.StepSeconds(0.15);
    const Vec3 midway = customer.GetTransform().Position();
    EXPECT_GT(midway.x, start.x);

    const Vec3 second = start + Vec3{0, 0, 3};
    // Given at 0.15 s of the first step's 0.3 s, so both would be moving the customer if the first
    // were not ended.
    customer.MarchTo(second);
    t.StepSeconds(0.5);
    EXPECT_TRUE(Vec3Near(customer.GetTransform().Position(), second));
    // The first step would have gone on to x = 4: it ended where the second began.
    t.StepSeconds(0.5);
    EXPECT_TRUE(Vec3Near(customer.GetTransform().Position(), second));
}

}  // namespace
}  // namespace sw::game
