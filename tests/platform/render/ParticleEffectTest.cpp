/*
 * Checks when a particle effect starts, restarts and ends, using a half-second effect in a fresh
 * world for each test. Time moves through the world's steps of 1/60 s, while Play, Stop and
 * deactivation take effect at once.
 */
#include <gtest/gtest.h>

#include "platform/render/ParticleEffect.h"
#include "tests/support/TestWorld.h"

namespace sw::test {
namespace {

using platform::ParticleEffect;

struct Particles : ::testing::Test {
    void SetUp() override {
        effect = &t.world.CreateObject("Burst").AddComponent<ParticleEffect>();
        effect->duration = 0.5f;
    }
    TestWorld t;
    ParticleEffect* effect = nullptr;
};

TEST_F(Particles, PlaysForItsDurationThenStopsByItself) {
    EXPECT_FALSE(effect->IsPlaying());
    effect->Play();
    EXPECT_TRUE(effect->IsPlaying());
    t.Step(20);
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_NEAR(effect->Elapsed(), 20.0f / 60.0f, 1e-4f);
    // 31 steps in all make 0.517 s, just past the 0.5 s duration. Ending also resets the elapsed
    // time but keeps the play count.
    t.Step(11);
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_EQ(effect->Elapsed(), 0);
    EXPECT_EQ(effect->PlayCount(), 1);
}

TEST_F(Particles, PlayingAgainStartsOverAndStopEndsAtOnce) {
    effect->Play();
    t.Step(20);
    effect->Play();
    t.Step(20);
    EXPECT_TRUE(effect->IsPlaying()) << "0.67 s after the first play, 0.33 s after the second";
    effect->Stop();
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_EQ(effect->PlayCount(), 2);
}

TEST_F(Particles, LoopsUntilStoppedOrDeactivated) {
    effect->loop = true;
    effect->Play();
    t.StepSeconds(3);
    EXPECT_TRUE(effect->IsPlaying());
    effect->GetSceneObject().SetActive(false);
    EXPECT_FALSE(effect->IsPlaying());
    effect->GetSceneObject().SetActive(true);
    EXPECT_FALSE(effect->IsPlaying()) << "reactivation does not play unless asked to";
    // Setting the flag does not start an active effect, so the object is switched off and on to
    // trigger it.
    effect->playOnAwake = true;
    effect->GetSceneObject().SetActive(false);
    effect->GetSceneObject().SetActive(true);
    EXPECT_TRUE(effect->IsPlaying());
}

TEST_F(Particles, ScaledTimeByDefault) {
    effect->Play();
    t.world.GetTime().timeScale = 0;
    t.Step(60);
    EXPECT_TRUE(effect->IsPlaying()) << "a paused game pauses the effect";
    effect->useUnscaledTime = true;
    // Play restarts from zero, so the 31 unscaled steps alone must cover the 0.5 s, even with the
    // time scale still at 0.
    effect->Play();
    t.Step(31);
    EXPECT_FALSE(effect->IsPlaying());
}

}  // namespace
}  // namespace sw::test
