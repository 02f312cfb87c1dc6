/*
 * Flies an object to a target along a curve and checks path, timing and landing. Init fetches the
 * object's single flight component and Play starts it; a position constraint then keeps the object
 * on the weighted average of its start, a control point and the target. On arrival the callback
 * runs first, then the object is placed on the target, and the constraint and points are switched
 * off until the next flight. The fixture counts arrivals and frames; the default flight of 0.5 s
 * takes 30 steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "lib/motion/CurvyTracing.h"
#include "platform/core/Log.h"
#include "platform/tween_engine/TweenEase.h"
#include "tests/lib/motion/MotionTestUtil.h"
#include "tests/support/TestWorld.h"

namespace sw::lib {
namespace {

using platform::EvaluateEase;
using platform::PositionConstraint;
using platform::SceneObject;
using platform::Transform;
using platform::TweenEase;
using platform::Vec3;
using test::ExpectNear;
using test::MakeAt;

class CurvyTracingTest : public ::testing::Test {
  protected:
    // The world has to be declared before follower and target, because members are initialised in
    // declaration order and both are made in it.
    sw::test::TestWorld t;
    Transform& follower = MakeAt(t.world, "Item", {0, 0, 0});
    Transform& target = MakeAt(t.world, "Anchor", {10, 0, 0});
    int arrivals = 0;
    int arrivalFrame = -1;
    int frame = 0;

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // Counted before the step, so a callback that runs inside the step records the number
            // of the frame in progress, starting from 1.
            ++frame;
            t.Step();
        }
    }
    // Steps until the flight has arrived (or the frame budget runs out).
    void StepUntilArrival(int budget = 600) {
        while (arrivals == 0 && budget-- > 0)
            Step();
    }
    // Init hands back the component the follower already has, so a second call retargets it and
    // replaces its callback. Other settings are left for the test to set before Play.
    CurvyTracing& Flight(Transform& goal) {
        CurvyTracing& flight = CurvyTracing::Init(follower, goal);
        flight.callback = [this] {
            ++arrivals;
            arrivalFrame = frame;
        };
        return flight;
    }
    // Source 0 is the start point, 1 the control point and 2 the target.
    [[nodiscard]] static float W(const CurvyTracing& flight, int source) {
        return flight.positionConstraint->GetSource(source).weight;
    }
    // The weighted average of the three points, as the flight promises.
    [[nodiscard]] static Vec3 Average(const CurvyTracing& flight) {
        const PositionConstraint& c = *flight.positionConstraint;
        Vec3 sum{0, 0, 0};
        float total = 0;
        for (int i = 0; i < 3; ++i) {
            sum += c.GetSource(i).weight * c.GetSource(i).sourceTransform->Position();
            total += c.GetSource(i).weight;
        }
        // The weights don't add up to one, so the sum has to be divided by their total. Half way
        // through a default flight they come to 0.7071 + 1 + 0.2340 = 1.9411.
        return sum / total;
    }
};

TEST_F(CurvyTracingTest, HalfWayTheControlPointCarriesAboutHalfTheWeight) {
    CurvyTracing& flight = Flight(target);
    flight.Play();
    Step(15);  // s = 0.5 of the default 0.5 s
    // With the Sine family the start weighs 1 - InSine(0.5) = cos(45°) = 0.7071. The control point
    // is at its peak of 1. The target begins to pull at 0.1 of the flight, so its curve has
    // reached (0.5 - 0.1) / 0.9 = 0.444, and InSine of that is 0.2340.
    EXPECT_NEAR(W(flight, 0), 0.7071f, 2e-3f);
    EXPECT_NEAR(W(flight, 1), 1.0f, 2e-3f);
    EXPECT_NEAR(W(flight, 2), 0.2340f, 2e-3f);
    const float share = W(flight, 1) / (W(flight, 0) + W(flight, 1) + W(flight, 2));
    EXPECT_NEAR(share, 0.515f, 5e-3f);
    ExpectNear(follower.Position(), Average(flight));
}

TEST_F(CurvyTracingTest, WeightsFollowTheirCurvesThroughTheFlight) {
    struct Case {
        Ease family;
        float turnRatio;
    };
    const Case cases[] = {{Ease::Sine, 0.1f}, {Ease::Quad, 0.3f}, {Ease::Elastic, 0.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.family));
        // The later cases start where the first one landed, on the target itself. That does no
        // harm here, because the weights depend on time and not on distance.
        CurvyTracing& flight = Flight(target);
        flight.easeType = c.family;
        flight.turnRatio = c.turnRatio;
        flight.Play();
        const TweenEase in = EaseType::In(c.family);
        const TweenEase out = EaseType::Out(c.family);
        // Frame 30 is the arrival, so the last frame with weights to compare is 29.
        for (int f = 1; f <= 29; ++f) {
            Step();
            const float s = f / 30.0f;
            SCOPED_TRACE(s);
            EXPECT_NEAR(W(flight, 0), 1 - EvaluateEase(in, s), 2e-3f);
            // The control point's weight rises to 1 at half time and falls back along the same
            // curve. At s = 0.2 and at s = 0.8 the ease is read at 0.4.
            EXPECT_NEAR(W(flight, 1), EvaluateEase(out, s <= 0.5f ? 2 * s : 2 - 2 * s), 2e-3f);
            // The target has no pull until turnRatio, and its curve is then stretched over the
            // time that remains. With Quad and a ratio of 0.3, s = 0.6 gives 0.3 / 0.7 = 0.429,
            // and squared that is 0.184.
            const float w2 = s <= c.turnRatio ? 0 : EvaluateEase(in, (s - c.turnRatio) / (1 - c.turnRatio));
            EXPECT_NEAR(W(flight, 2), w2, 2e-3f);
        }
        // The cases share one component, so each flight is flown to its end and its arrival
        // cleared before the next begins.
        StepUntilArrival();
        arrivals = 0;
    }
}

TEST_F(CurvyTracingTest, ElasticWeightsAreLinear) {
    CurvyTracing& flight = Flight(target);
    flight.easeType = Ease::Elastic;
    flight.Play();
    Step(15);
    // Half way, linear curves give the start 1 - 0.5, where the Sine family gives 0.7071.
    EXPECT_NEAR(W(flight, 0), 0.5f, 2e-3f);
    EXPECT_NEAR(W(flight, 1), 1.0f, 2e-3f);
    EXPECT_NEAR(W(flight, 2), 0.4f / 0.9f, 2e-3f);
}

TEST_F(CurvyTracingTest, TheItemSettingsLiftTheControlPointStraightUpAndPullAtOnce) {
    follower.SetPosition({1, 2, 3});
    CurvyTracing& flight = Flight(target);
    flight.spreadRadius = 8;
    flight.slerpDir = 1;
    flight.turnRatio = 0;
    flight.Play();
    ExpectNear(flight.origin->Position(), {1, 2, 3});
    // A slerpDir of 1 leaves nothing of the random direction, so the control point is exactly
    // spreadRadius above the start: 2 + 8 = 10.
    ExpectNear(flight.mid->Position(), {1, 10, 3});
    Step();
    // One frame is enough because turnRatio is 0. With a ratio of 0.1 the weight would still be
    // zero at frame 3.
    EXPECT_GT(W(flight, 2), 0);
}

TEST_F(CurvyTracingTest, TheControlPointLeansFromARandomDirectionTowardUp) {
    // Default slerpDir 0.65: the lean from up is at most 35 % of the random direction's angle.
    CurvyTracing::SeedRandom(7);
    float largest = 0;
    for (int flightIndex = 0; flightIndex < 50; ++flightIndex) {
        CurvyTracing& flight = Flight(target);
        // No frame runs between the plays, so the follower stays put and each Play only draws a
        // new direction.
        flight.Play();
        const Vec3 lift = flight.mid->Position() - flight.origin->Position();
        EXPECT_NEAR(glm::length(lift), flight.spreadRadius, 1e-4f);
        // The height divided by the length is the cosine of the angle from straight up. The clamp
        // stops a rounding error just past 1 from turning acos into NaN.
        const float angle = std::acos(std::clamp(lift.y / glm::length(lift), -1.0f, 1.0f));
        // A random direction is at most 180 degrees away from up, so the lean can reach 0.35 * 180
        // = 63 degrees.
        EXPECT_LE(angle, 0.35f * std::numbers::pi_v<float> + 1e-3f);
        largest = std::max(largest, angle);
    }
    EXPECT_GT(largest, 0.1f);  // the direction does vary
}

TEST_F(CurvyTracingTest, LandsExactlyOnAMovingTarget) {
    // The target moves by this step in every frame, so the end point isn't known when the flight
    // starts.
    target.GetSceneObject().AddComponent<test::Mover>().step = {0.1f, 0, 0.05f};
    CurvyTracing& flight = Flight(target);
    flight.Play();
    for (int f = 1; f < 25; ++f) {
        Step();
        // Mid-flight the object sits on the average with the target where it is now.
        ExpectNear(follower.Position(), Average(flight));
    }
    StepUntilArrival();
    ASSERT_EQ(arrivals, 1);
    // Compared without a tolerance: the landing puts the object on the target's own position, not
    // on an average close to it.
    EXPECT_EQ(follower.Position(), target.Position());
    // Thirty frames of 0.1 take the target from x = 10 to about 13.
    EXPECT_GT(target.Position().x, 12.5f);  // it really did move during the flight
}

TEST_F(CurvyTracingTest, ArrivalCallsBackThenPlacesTheObjectAndCleansUp) {
    CurvyTracing& flight = Flight(target);
    Vec3 atCallback{-1, -1, -1};
    // Replaces the fixture's callback, so it has to count the arrival itself for StepUntilArrival
    // to stop.
    flight.callback = [&] {
        ++arrivals;
        atCallback = follower.Position();
    };
    flight.Play();
    const platform::Ref<platform::SceneObject> originObject(flight.origin->GetSceneObject());
    const platform::Ref<platform::SceneObject> midObject(flight.mid->GetSceneObject());
    StepUntilArrival();
    ASSERT_EQ(arrivals, 1);
    EXPECT_NE(atCallback, target.Position());  // the callback runs before the placement
    EXPECT_EQ(follower.Position(), target.Position());
    EXPECT_FALSE(flight.positionConstraint->IsEnabled());
    // The points wait, inactive, for the component's next flight.
    ASSERT_TRUE(originObject.IsAlive());
    ASSERT_TRUE(midObject.IsAlive());
    EXPECT_FALSE(originObject->IsActiveSelf());
    EXPECT_FALSE(midObject->IsActiveSelf());
    // As long as a whole default flight, which would bring out a second callback or a pull that
    // was still active.
    Step(30);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(follower.Position(), target.Position());  // nothing pulls it once the constraint is off
    EXPECT_TRUE(follower.GetSceneObject().IsActiveInHierarchy());  // kept without destroy-on-complete
}

TEST_F(CurvyTracingTest, LaterFlightsReuseTheParkedPointsAndMakeNoSceneObjects) {
    Transform& next = MakeAt(t.world, "Next", {0, 0, 9});
    CurvyTracing& flight = Flight(target);
    flight.Play();
    const platform::Ref<platform::SceneObject> originObject(flight.origin->GetSceneObject());
    StepUntilArrival();
    ASSERT_EQ(arrivals, 1);
    // Read after Next has been made, so that its object doesn't count against the second flight.
    const std::uint64_t made = platform::World::ObjectsCreated();
    // Played without Init, as a scene-configured component would be.
    flight.target = platform::Ref<Transform>(next);
    flight.Play();
    EXPECT_EQ(platform::World::ObjectsCreated(), made);
    EXPECT_EQ(&flight.origin->GetSceneObject(), originObject.Get());
    EXPECT_TRUE(originObject->IsActiveSelf());
    EXPECT_TRUE(flight.positionConstraint->IsEnabled());
    // StepUntilArrival would return at once here, as the count is already 1. Forty frames cover
    // the 30 of the flight.
    Step(40);
    EXPECT_EQ(arrivals, 2);
    EXPECT_EQ(follower.Position(), next.Position());
}

TEST_F(CurvyTracingTest, DestroyOnCompleteRemovesTheObject) {
    // Taken before the flight, because the follower reference can't be used once its object has
    // been destroyed.
    const platform::Ref<platform::SceneObject> item(follower.GetSceneObject());
    Flight(target).SetDestroyOnComplete(true).Play();
    StepUntilArrival();
    EXPECT_EQ(arrivals, 1);
    EXPECT_FALSE(item.IsAlive());
}

TEST_F(CurvyTracingTest, TheDelayKeepsTheObjectOnItsStartAndTheFlightEndsAfterDelayPlusTime) {
    follower.SetPosition({0, 1, 0});
    CurvyTracing& flight = Flight(target);
    flight.initDelay = 0.25f;
    flight.Play();
    // The delay of 0.25 s is 15 frames, so after 14 the object must still be on its start.
    Step(14);
    ExpectNear(follower.Position(), {0, 1, 0});
    StepUntilArrival();
    // Fifteen frames of delay and 30 of flight make 45; one more is allowed for rounding.
    EXPECT_GE(arrivalFrame, 45);
    EXPECT_LE(arrivalFrame, 46);
}

TEST_F(CurvyTracingTest, SetTimeCountsOnlyBeforeTheFlightStarts) {
    struct Case {
        bool nextFrame;
        int earliest, latest;  // arrival frame
    };
    const Case cases[] = {
        {true, 60, 62},   // set after PlayNextFrame in the same frame: the flight takes 1 s
        {false, 30, 31},  // set after Play: the running flight keeps its 0.5 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nextFrame);
        arrivals = 0;
        // The count restarts with each case, so arrivalFrame gives the length of this flight
        // alone.
        frame = 0;
        CurvyTracing& flight = Flight(target);
        // Set anew each time, because the reused component could still hold the 1 s from the case
        // before.
        flight.totalTime = 0.5f;
        if (c.nextFrame) {
            flight.PlayNextFrame();
        } else {
            flight.Play();
        }
        flight.SetTime(1.0f);
        StepUntilArrival();
        EXPECT_GE(arrivalFrame, c.earliest);
        EXPECT_LE(arrivalFrame, c.latest);
    }
}

TEST_F(CurvyTracingTest, ARestartedFlightNeverRunsTheFirstArrival) {
    Transform& second = MakeAt(t.world, "Second", {0, 0, -6});
    int firstArrivals = 0;
    // Uses Init directly to give the first flight a counter of its own, apart from arrivals.
    CurvyTracing& flight = CurvyTracing::Init(follower, target);
    flight.callback = [&] { ++firstArrivals; };
    flight.Play();
    Step(10);
    const Vec3 midway = follower.Position();
    // The first flight is only 10 frames into its 30 when the same component is sent elsewhere.
    Flight(second).Play();
    Step();
    // The new flight starts from where the object was, not from the first start.
    ExpectNear(flight.origin->Position(), midway);
    StepUntilArrival();
    // Carries on well past both end times. An arrival left over from the first flight would show
    // up in firstArrivals, or as a second count in arrivals.
    Step(60);
    EXPECT_EQ(firstArrivals, 0);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(follower.Position(), second.Position());
    EXPECT_EQ(follower.GetSceneObject().GetComponents<CurvyTracing>().size(), 1u);
    // Restarting reuses the three sources; adding them again would make six and distort the
    // average.
    EXPECT_EQ(flight.positionConstraint->SourceCount(), 3);
}

TEST_F(CurvyTracingTest, TheComponentServesTheNextFlightToo) {
    Flight(target).Play();
    StepUntilArrival();
    Transform& next = MakeAt(t.world, "Next", {0, 5, 0});
    // Without this reset the next StepUntilArrival would not step at all.
    arrivals = 0;
    Flight(next).Play();
    StepUntilArrival();
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(follower.Position(), next.Position());
}

// Starts a flight to `next` in LateUpdate of the frame in which the watched flight arrives.
class Relay : public platform::Behaviour {
  public:
    std::function<bool()> arrived;
    std::function<void()> relay;
    // The arrival condition stays true in the frames that follow, so without this flag the flight
    // would be started again in each of them.
    bool done = false;
    void LateUpdate() override {
        if (!done && arrived()) {
            done = true;
            relay();
        }
    }
};

TEST_F(CurvyTracingTest, AFlightStartedInTheFrameOfAnArrivalGetsPointsOfItsOwn) {
    Transform& next = MakeAt(t.world, "Next", {0, 0, 9});
    Flight(target).Play();
    Relay& relay = t.world.CreateObject("Relay").AddComponent<Relay>();
    relay.arrived = [this] { return arrivals == 1; };
    relay.relay = [&] { Flight(next).Play(); };
    // The loop ends after the whole frame of the arrival, including LateUpdate, so the second
    // flight is already under way.
    StepUntilArrival();
    ASSERT_TRUE(relay.done);
    Step(10);
    CurvyTracing& flight = *follower.GetSceneObject().GetComponent<CurvyTracing>();
    // The finished flight's clean-up must not take away or switch off the points that the new
    // flight depends on.
    ASSERT_TRUE(flight.origin.IsAlive());
    ASSERT_TRUE(flight.mid.IsAlive());
    ExpectNear(follower.Position(), Average(flight));
    Step(30);
    EXPECT_EQ(arrivals, 2);
    EXPECT_EQ(follower.Position(), next.Position());
}

TEST_F(CurvyTracingTest, AFlightStartedByTheArrivalCallbackIsNotUndoneByThatArrival) {
    Transform& next = MakeAt(t.world, "Next", {0, 0, 9});
    CurvyTracing& flight = CurvyTracing::Init(follower, target);
    flight.callback = [&] {
        ++arrivals;
        // This is the same component as flight, started again while its own arrival is still being
        // handled.
        CurvyTracing& again = CurvyTracing::Init(follower, next);
        // The second flight has no callback, so its landing neither counts nor starts a third
        // flight.
        again.callback = nullptr;
        again.Play();
    };
    flight.Play();
    StepUntilArrival();
    ASSERT_EQ(arrivals, 1);
    // The rest of the old arrival would switch the constraint off and place the object on the old
    // target. Both have to be skipped once a new flight has begun.
    EXPECT_TRUE(flight.positionConstraint->IsEnabled());
    EXPECT_NE(follower.Position(), target.Position());  // not snapped back to the old target
    Step(40);
    EXPECT_EQ(follower.Position(), next.Position());
}

TEST_F(CurvyTracingTest, AnObjectDestroyedMidFlightEndsItSilently) {
    CurvyTracing& flight = Flight(target);
    flight.Play();
    const platform::Ref<platform::SceneObject> originObject(flight.origin->GetSceneObject());
    Step(10);
    t.world.Destroy(&follower.GetSceneObject());
    // Runs beyond frame 30, where the arrival would have come.
    Step(60);
    EXPECT_EQ(arrivals, 0);
    EXPECT_FALSE(originObject.IsAlive());  // the flight points do not linger
}

TEST_F(CurvyTracingTest, ATargetGoneAtArrivalIsReportedAndTheObjectStays) {
    Transform& doomed = MakeAt(t.world, "Doomed", {5, 0, 0});
    CurvyTracing& flight = Flight(doomed);
    flight.Play();
    Step(20);
    t.world.Destroy(&doomed.GetSceneObject());
    // Lets the destroy take effect, so that the target is already gone when the flight ends ten
    // frames or so later.
    Step();
    const platform::LogCapture logs;
    StepUntilArrival();
    // The callback runs even though there is nothing left to land on.
    EXPECT_EQ(arrivals, 1);
    EXPECT_TRUE(logs.Contains("target is gone"));
    // The weights of the start and the control point both fall to zero at the end. Without the
    // target's weight the average could become zero divided by zero.
    EXPECT_TRUE(std::isfinite(follower.Position().x));
}

TEST_F(CurvyTracingTest, PointsFollowTheFollowersParent) {
    Transform& carrier = MakeAt(t.world, "Carrier", {0, 0, 0});
    follower.SetParent(&carrier);
    CurvyTracing& flight = Flight(target);
    // Checked before Play: Init alone has already placed both points under the follower's parent.
    EXPECT_EQ(flight.origin->Parent(), &carrier);
    EXPECT_EQ(flight.mid->Parent(), &carrier);
}

TEST(CurvyTracingScene, ReadsItsSettingsFromAScene) {
    sw::test::TestWorld t;
    ASSERT_TRUE(t.LoadScene(R"({"objects": [
        {"name": "Goal"},
        {"name": "Item", "components": [{"type": "CurvyTracing", "target": "Goal", "totalTime": 0.2,
            "spreadRadius": 3, "slerpDir": 1, "turnRatio": 0, "easeType": "Cubic", "destroyOnComplete": true,
            "initDelay": 0.1}]}
    ]})"));
    const auto* flight = t.world.FindRoot("Item")->GetComponent<CurvyTracing>();
    ASSERT_NE(flight, nullptr);
    EXPECT_EQ(flight->target.Get(), &t.world.FindRoot("Goal")->GetTransform());
    EXPECT_EQ(flight->easeType, Ease::Cubic);
    // The scene names one family, and the weights take different sides of it: In for the start,
    // Out for the control point.
    EXPECT_EQ(flight->weight0Ease(), TweenEase::InCubic);
    EXPECT_EQ(flight->weight1Ease(), TweenEase::OutCubic);
    // With a turnRatio of 0, the target's pull grows over the entire 0.2 s.
    EXPECT_FLOAT_EQ(flight->weight2Time(), 0.2f);
    EXPECT_TRUE(flight->destroyOnComplete);
    EXPECT_FLOAT_EQ(flight->initDelay, 0.1f);
}

}  // namespace
}  // namespace sw::lib
