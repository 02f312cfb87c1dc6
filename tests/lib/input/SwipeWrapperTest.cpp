/*
 * Tests the component that turns axis input into single swipe events. It sends a unit-length
 * direction when the axes leave rest, then stays silent until both are back at zero. The fixture
 * records what OnDelta sends, so the tests can check both number and value.
 */
#include <gtest/gtest.h>

#include <vector>

#include "lib/input/SwipeWrapper.h"
#include "platform/core/SceneObject.h"
#include "tests/support/TestWorld.h"

namespace sw::lib {
namespace {

using platform::Vec2;

class SwipeWrapperTest : public ::testing::Test {
  protected:
    void SetUp() override {
        swipe = &t.world.CreateObject("Swipe").AddComponent<SwipeWrapper>();
        swipe->OnDelta.AddListener([this](Vec2 v) { sent.push_back(v); });
    }
    test::TestWorld t;
    SwipeWrapper* swipe = nullptr;
    std::vector<Vec2> sent;
};

TEST_F(SwipeWrapperTest, AHeldDirectionSendsOnceAndAgainAfterARelease) {
    t.input.SetAxis("Horizontal", 1);
    t.Step(30);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], Vec2(1, 0));
    EXPECT_TRUE(swipe->axisInputing);

    t.input.SetAxis("Horizontal", 0);
    t.Step();
    EXPECT_FALSE(swipe->axisInputing);
    t.input.SetAxis("Horizontal", 1);
    t.Step(5);
    EXPECT_EQ(sent.size(), 2u);
}

TEST_F(SwipeWrapperTest, TheDirectionIsSentAtUnitLength) {
    t.input.SetAxis("Horizontal", -0.3f);
    t.input.SetAxis("Vertical", 0.4f);
    t.Step();
    ASSERT_EQ(sent.size(), 1u);
    // The input has length 0.5, so (-0.3, 0.4) becomes (-0.6, 0.8).
    EXPECT_NEAR(sent[0].x, -0.6f, 1e-6);
    EXPECT_NEAR(sent[0].y, 0.8f, 1e-6);
    EXPECT_EQ(swipe->swipeVector, sent[0]);
}

TEST_F(SwipeWrapperTest, TurningWhileHeldIsStillOneSwipe) {
    t.input.SetAxis("Horizontal", 1);
    t.Step();
    // Both axes change before the next step, so no frame sees them at rest and the swipe is not
    // re-armed.
    t.input.SetAxis("Horizontal", 0);
    t.input.SetAxis("Vertical", 1);  // never both at rest in between
    t.Step(3);
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(SwipeWrapperTest, ADisabledWrapperSendsNothing) {
    swipe->SetEnabled(false);
    t.input.SetAxis("Vertical", -1);
    t.Step(3);
    EXPECT_TRUE(sent.empty());
}

}  // namespace
}  // namespace sw::lib
