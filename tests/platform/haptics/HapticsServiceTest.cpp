// Haptic calls reach the backend in order, with the options they were made with.

#include <gtest/gtest.h>

#include "platform/haptics/HapticsService.h"
#include "tests/support/TestWorld.h"

namespace sw::platform {
namespace {

// Gives a haptic call a live component to name as its host; it needs no behaviour of its own.
class Host : public Behaviour {};

TEST(HapticsServiceTest, CallsAreRecordedInOrderWithTheirOptions) {
    sw::test::TestWorld t;
    HapticsService& haptics = HapticsService::Of(t.world);
    Host& host = t.world.CreateObject("Host").AddComponent<Host>();
    // One step before the first call puts that call at frame 1. The two steps after it put both
    // later calls at frame 3, so calls sharing a frame must still be kept as separate entries, in
    // call order.
    t.Step();
    haptics.Play(HapticPattern::Success, false, false, nullptr, -1);
    t.Step(2);
    haptics.Play(HapticPattern::MediumImpact);
    haptics.Play(HapticPattern::MediumImpact, true, true, &host, 2);

    RecordingHapticsBackend* recorder = haptics.Recorder();
    ASSERT_NE(recorder, nullptr);
    // The size is asserted, not just expected, because the loop below indexes three entries and
    // would read past the end of a shorter record.
    ASSERT_EQ(recorder->Calls().size(), 3u);
    struct Expected {
        HapticPattern pattern;
        bool fallback, rumble, hosted;
        int controller;
        std::uint64_t frame;
    } expected[] = {{HapticPattern::Success, false, false, false, -1, 1},
                    // The defaults are the options the game always passes.
                    {HapticPattern::MediumImpact, false, false, false, -1, 3},
                    {HapticPattern::MediumImpact, true, true, true, 2, 3}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const HapticRequest& call = recorder->Calls()[i];
        EXPECT_EQ(call.pattern, expected[i].pattern);
        EXPECT_EQ(call.fallbackToVibration, expected[i].fallback);
        EXPECT_EQ(call.alsoRumble, expected[i].rumble);
        // A request made without a host reads as not alive, so one flag covers both "no host
        // given" and "host still there".
        EXPECT_EQ(call.routineHost.IsAlive(), expected[i].hosted);
        EXPECT_EQ(call.controllerId, expected[i].controller);
        EXPECT_EQ(call.frame, expected[i].frame);
    }
    EXPECT_EQ(HapticPatternName(recorder->Calls()[0].pattern), "Success");
    // The record never holds a dangling host.
    t.world.DestroyImmediate(host.GetSceneObject());
    EXPECT_FALSE(recorder->Calls()[2].routineHost.IsAlive());
}

TEST(HapticsServiceTest, ANullBackendTakesCallsAndKeepsNothing) {
    World world;
    HapticsService& haptics = HapticsService::Of(world);
    // Asking the same world again returns the same service, so the backend swapped in below serves
    // later callers too.
    EXPECT_EQ(&haptics, &HapticsService::Of(world));
    haptics.Play(HapticPattern::Success);
    ASSERT_NE(haptics.Recorder(), nullptr);
    EXPECT_EQ(haptics.Recorder()->TotalCalls(), 1u);
    // UseBackend returns the backend now in place. Once it is a null one, Recorder() gives
    // nullptr, so a recorder pointer has to be fetched again after a swap.
    EXPECT_EQ(haptics.UseBackend(std::make_unique<NullHapticsBackend>()).Name(), "null");
    EXPECT_EQ(haptics.Recorder(), nullptr);
    haptics.Play(HapticPattern::MediumImpact);
    // Installing no backend at all also leaves a null one.
    EXPECT_EQ(haptics.UseBackend(nullptr).Name(), "null");
    haptics.Play(HapticPattern::MediumImpact);
}

}  // namespace
}  // namespace sw::platform
