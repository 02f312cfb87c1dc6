/*
 * Checks CoolDown, whose inCD flag goes up with ResetCD and comes down when its timer tween ends
 * or Cancel is called. The tests step a world past chosen moments and read the flag. Where no
 * duration is set they rely on the default of one second.
 */
#include <gtest/gtest.h>

#include "lib/util/CoolDown.h"
#include "platform/core/FrameTime.h"
#include "platform/core/SceneObject.h"
#include "tests/support/TestWorld.h"

namespace sw::lib {
namespace {

TEST(CoolDown, ResetCDHoldsForTheDurationThenEnds) {
    test::TestWorld t;
    CoolDown& cd = t.world.CreateObject("Gun").AddComponent<CoolDown>();
    EXPECT_FALSE(cd.inCD);

    cd.ResetCD();
    EXPECT_TRUE(cd.inCD);
    // The two steps, to 0.9 s and then 1.1 s, lie on either side of the default second.
    t.StepSeconds(0.9);
    EXPECT_TRUE(cd.inCD);
    t.StepSeconds(0.2);
    EXPECT_FALSE(cd.inCD);
    EXPECT_TRUE(cd.cdTween.isNotTweening());
}

TEST(CoolDown, ASecondResetCDRestartsTheFullDuration) {
    test::TestWorld t;
    CoolDown& cd = t.world.CreateObject("Gun").AddComponent<CoolDown>();
    cd.ResetCD();
    t.StepSeconds(0.6);
    cd.ResetCD();
    t.StepSeconds(0.6);  // 1.2 s after the first call, 0.6 s after the second
    EXPECT_TRUE(cd.inCD) << "the first timer must not end the second cooldown";
    t.StepSeconds(0.5);
    EXPECT_FALSE(cd.inCD);
}

TEST(CoolDown, CancelEndsItAtOnce) {
    test::TestWorld t;
    CoolDown& cd = t.world.CreateObject("Gun").AddComponent<CoolDown>();
    cd.ResetCD();
    t.StepSeconds(0.3);
    cd.Cancel();
    // 0.7 s were still to run, so the flag is down through Cancel and not because the time was up.
    EXPECT_FALSE(cd.inCD);
    EXPECT_TRUE(cd.cdTween.isNotTweening());
}

TEST(CoolDown, CountsRealSecondsOnlyWhenUnscaled) {
    struct Case {
        bool unscaleTime;
        bool inCDAfterOneAndAHalfRealSeconds;
    };
    // At half speed, 1.5 real seconds end a one-second cooldown counted in real time but not one
    // counted in scaled time.
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        test::TestWorld t;
        CoolDown& cd = t.world.CreateObject("Gun").AddComponent<CoolDown>();
        cd.unscaleTime = c.unscaleTime;
        platform::Time::SetTimeScale(0.5f);
        cd.ResetCD();
        t.StepSeconds(1.5);  // 0.75 s of scaled time
        EXPECT_EQ(cd.inCD, c.inCDAfterOneAndAHalfRealSeconds) << "unscaleTime " << c.unscaleTime;
        // Put back so that the next case does not start at half speed.
        platform::Time::SetTimeScale(1);
    }
}

TEST(CoolDown, ReadsItsSettingsFromTheScene) {
    test::TestWorld t;
    ASSERT_TRUE(t.LoadScene(R"({"objects": [{"name": "Gun", "components": [
        {"type": "CoolDown", "duration": 0.25, "unscaleTime": false}]}]})"));
    CoolDown* cd = t.world.FindRoot("Gun")->GetComponent<CoolDown>();
    ASSERT_NE(cd, nullptr);
    cd->ResetCD();
    // Past the 0.25 s of the scene but well short of the default second, so the flag is down only
    // if the duration was read.
    t.StepSeconds(0.3);
    EXPECT_FALSE(cd->inCD);
}

}  // namespace
}  // namespace sw::lib
