/*
 * Exercises a market queue from its filling at load, through what the front customer is to carry
 * and the step up after a sale, to the served customer's walk home and return to the pool. The
 * MarketWorld fixture loads the level, and Lineup() gives the queue, whose customers list runs
 * from front to back. MoveForward reorders that list at once, while the queue's figures step up
 * only as the world is stepped, so order is checked first and positions over time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "game/economy/Customer.h"
#include "game/economy/CustomerLineup.h"
#include "platform/core/SceneObject.h"
#include "tests/game/economy/MarketLevel.h"
#include "tests/support/Expect.h"

namespace sw::game {
namespace {

using platform::Ref;
using platform::Vec3;
using sw::test::Vec3Near;
using test_level::MarketLevel;

// Where a newcomer appears: 2 behind the last spot, which is at z = 7.
constexpr Vec3 SPAWN{0, 0, 9};

// Spot k counts from the front, one unit apart along z: spot 0 is at z = 4 and spot 3 at z = 7.
// This must agree with the spots of the loaded level.
Vec3 SpotPosition(int k) {
    return Vec3{0, 0, 4.0f + static_cast<float>(k)};
}

struct Queue : test_level::MarketWorld {};

TEST_F(Queue, StartsWithOneCustomerOnEachSpotUnderTheCustomersNode) {
    LoadMarket();
    const CustomerLineup& lineup = Lineup();
    ASSERT_EQ(lineup.customers.size(), 4u);
    const platform::Transform* node = lineup.customersNode.Get();
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const Customer* customer = lineup.customers[static_cast<std::size_t>(k)].Get();
        ASSERT_NE(customer, nullptr);
        EXPECT_TRUE(Vec3Near(customer->GetTransform().Position(), SpotPosition(k)));
        EXPECT_EQ(customer->GetTransform().Parent(), node);
        // Queuing customers keep off the path until they are served.
        ASSERT_NE(customer->spPositioner.Get(), nullptr);
        EXPECT_FALSE(customer->spPositioner->IsEnabled());
        EXPECT_EQ(customer->spPositioner->spline.Get(), lineup.mainSpline.Get());
    }
}

TEST_F(Queue, TheFrontCustomerCarriesAtTheHoldPointOnlyForHeldProducts) {
    LoadMarket();
    struct Case {
        HoldingType type;
        bool atHoldPoint;
    };
    // The cases share one loaded level, so each must overwrite the type the one before it left;
    // None comes last and has to clear Lift.
    for (const Case c :
         {Case{HoldingType::Hold, true}, Case{HoldingType::Lift, false}, Case{HoldingType::None, false}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Customer& front = *Lineup().customers.front();
        const platform::Transform* holder = Lineup().GetFirstCustomerHolder(c.type);
        EXPECT_EQ(holder, c.atHoldPoint ? front.holdCandyNode.Get() : front.liftCandyNode.Get());
        EXPECT_EQ(front.holdingType, c.type);
        // Only the front customer is told what it will carry.
        EXPECT_EQ(Lineup().customers[1]->holdingType, HoldingType::None);
    }
}

// When each customer of the queue left its place after the sale, and when it reached the next
// spot, in seconds after the sale.
struct Step {
    // Empty until the event is seen, so a move that never happens is not mistaken for one at time
    // 0.
    std::optional<double> left;
    std::optional<double> arrived;
};

TEST_F(Queue, AfterASaleEachCustomerStepsUpATenthOfASecondAfterTheOneInFront) {
    LoadMarket();
    // A copy, because MoveForward changes the list itself and the old order is needed for the
    // comparison.
    std::vector<Ref<Customer>> before(Lineup().customers.begin(), Lineup().customers.end());
    Lineup().MoveForward();

    const std::vector<Ref<Customer>>& queue = Lineup().customers;
    ASSERT_EQ(queue.size(), 4u);
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_EQ(queue[k].Get(), before[k + 1].Get());
    Customer* newcomer = queue[3].Get();
    ASSERT_NE(newcomer, nullptr);
    EXPECT_TRUE(Vec3Near(newcomer->GetTransform().Position(), SPAWN));
    EXPECT_EQ(newcomer->GetTransform().Parent(), Lineup().customersNode.Get());

    std::vector<Vec3> from;
    for (const auto& customer : queue)
        from.push_back(customer->GetTransform().Position());
    std::vector<Step> steps(4);
    const double start = t.world.GetTime().time;
    // The last customer leaves at 0.4 s and arrives at 0.7 s, so one second covers the whole
    // advance with time to spare.
    while (t.world.GetTime().time - start < 1.0) {
        t.Step();
        const double now = t.world.GetTime().time - start;
        for (std::size_t k = 0; k < 4; ++k) {
            const Vec3 at = queue[k]->GetTransform().Position();
            if (!steps[k].left && !Vec3Near(at, from[k], 1e-5f)) steps[k].left = now;
            if (!steps[k].arrived && Vec3Near(at, SpotPosition(static_cast<int>(k)), 1e-5f))
                steps[k].arrived = now;
        }
    }
    for (std::size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(steps[k].left && steps[k].arrived);
        // Within a frame of (k + 1) x 0.1 s, and 0.3 s on the way.
        EXPECT_NEAR(*steps[k].left, 0.1 * static_cast<double>(k + 1), t.dt * 1.01);
        // The newcomer covers 2 units (z 9 to 7) and the others 1, all in the same time.
        EXPECT_NEAR(*steps[k].arrived - *steps[k].left, Customer::MARCH_TIME, t.dt * 1.01);
        EXPECT_TRUE(Vec3Near(queue[k]->GetTransform().Position(), SpotPosition(static_cast<int>(k)), 1e-5f));
    }
}

TEST_F(Queue, TheServedCustomerWalksHomeFromWhereItStandsAndIsGoneAtThePathsEnd) {
    LoadMarket();
    // Taken before the sale, as the front customer drops out of the list then; the Ref also lets
    // the test ask later whether the figure still exists.
    const Ref<Customer> served = Lineup().customers.front();
    const platform::Spline& path = *Lineup().mainSpline;
    Lineup().MoveForward();

    // It joins the path at the point nearest to where it stands (the path passes close by the
    // front spot), at once, not at the path's start.
    platform::SplinePositioner& walker = *served->spPositioner;
    EXPECT_TRUE(walker.IsEnabled());
    EXPECT_NEAR(walker.percent, path.Project(SpotPosition(0)), 1e-6);
    EXPECT_GT(walker.percent, 0.2);
    EXPECT_TRUE(Vec3Near(served->GetTransform().Position(), path.Evaluate(walker.percent).position, 1e-4f));
    EXPECT_TRUE(Vec3Near(served->GetTransform().Position(), SpotPosition(0), 0.5f));

    double last = walker.percent;
    // Five half seconds make 2.5 s, still short of the 3 s walk, so the customer must be farther
    // along at each check; the 0.6 s after the loop takes it past the end.
    for (int i = 0; i < 5; ++i) {
        t.StepSeconds(0.5);
        ASSERT_NE(served.Get(), nullptr);
        EXPECT_GT(walker.percent, last);
        last = walker.percent;
        EXPECT_TRUE(
            Vec3Near(served->GetTransform().Position(), path.Evaluate(walker.percent).position, 1e-3f));
    }
    t.StepSeconds(0.6);  // goHomeDuration is 3 s
    // Back in the customers' pool, off the scene, for a later newcomer.
    ASSERT_NE(served.Get(), nullptr);
    ASSERT_TRUE(served->homePool.IsAlive());
    EXPECT_FALSE(served->homePool->IsSpawned(served->GetSceneObject()));
    EXPECT_FALSE(served->GetSceneObject().IsActiveInHierarchy());
    EXPECT_EQ(Lineup().customers.size(), 4u);
    // The next sale's newcomer is that figure again, fresh.
    Stand().InitRes(1);
    Record().rawMatAmount = 1;
    ASSERT_TRUE(StepToSale());
    EXPECT_EQ(Lineup().customers.back().Get(), served.Get());
    EXPECT_TRUE(served->GetSceneObject().IsActiveInHierarchy());
    EXPECT_EQ(served->holdingType, HoldingType::None);
    // The walk home needed the positioner on; a figure back in the queue must have it off, like
    // the customers placed at the start.
    EXPECT_FALSE(served->spPositioner->IsEnabled());
}

TEST_F(Queue, AQueueWithoutSpotsHasNobodyToServe) {
    MarketLevel level;
    level.spots = 0;
    LoadMarket(level);
    EXPECT_TRUE(Lineup().customers.empty());
    EXPECT_EQ(Lineup().GetFirstCustomerHolder(HoldingType::Hold), nullptr);
    // With no spots, a sale must neither need a front customer nor bring in a newcomer.
    Lineup().MoveForward();
    t.Step();
    EXPECT_TRUE(Lineup().customers.empty());
    EXPECT_TRUE(t.world.FindObjectsOfType<Customer>().empty());
}

}  // namespace
}  // namespace sw::game
