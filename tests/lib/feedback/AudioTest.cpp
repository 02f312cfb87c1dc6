// The shared fire-and-forget player and the pitched audio node, heard through the recording
// null backend.

#include <gtest/gtest.h>

#include "lib/feedback/Audio.h"
#include "lib/feedback/AudioNode.h"
#include "lib/util/GameUtil.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "tests/support/TestWorld.h"

namespace sw::lib {
namespace {

using platform::AudioClip;
using platform::AudioSource;
using platform::PlayRecord;

// Plays generated tones and a loaded clip through the shared player and through audio nodes, then
// reads back what reached the recording backend. Both routes end in the same record list, which
// keeps clip name, pitch, volume and loop flag in play order. The fixture's world owns the audio
// service, so the records start empty for each test.
std::unique_ptr<AudioClip> Tone(const char* name) {
    platform::SoundRecipe recipe;
    recipe.shape = platform::SoundShape::Tone;
    return AudioClip::Generate(name, recipe);
}

class AudioTest : public ::testing::Test {
  protected:
    [[nodiscard]] const std::deque<PlayRecord>& Played() {
        const platform::NullAudioBackend* recorder = platform::AudioService::Of(t.world).Recorder();
        EXPECT_NE(recorder, nullptr);
        return recorder->Played();
    }
    // Counts voices at the current unscaled time, so a clip that has run out by then no longer
    // counts.
    [[nodiscard]] std::size_t VoicesPlaying() {
        return platform::AudioService::Of(t.world).Recorder()->VoicesPlaying(t.world.GetTime().unscaledTime);
    }

    test::TestWorld t;
    std::unique_ptr<AudioClip> chop = Tone("chop");
    std::unique_ptr<AudioClip> coin = Tone("coin");
};

TEST_F(AudioTest, TwoPlaysInOneFrameBothSoundOnTheSingletonsSource) {
    t.Step();
    AudioSource& first = Audio::Play(*chop);
    AudioSource& second = GameUtil::Play(coin.get());

    // The addresses are compared: both entry points return one and the same source, yet two voices
    // sound, so the second play does not cut off the first.
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(&first, Audio::instance().source.Get());
    EXPECT_EQ(first.GetSceneObject().GetName(), "~Audio");
    ASSERT_EQ(Played().size(), 2u);
    EXPECT_EQ(Played()[0].clip, "chop");
    EXPECT_EQ(Played()[1].clip, "coin");
    EXPECT_EQ(VoicesPlaying(), 2u);
}

TEST_F(AudioTest, TheSingletonAndItsSourceSurviveASceneLoad) {
    ASSERT_TRUE(t.LoadBuildIndex(0));
    // The reference is held across the second load on purpose: an equal address afterwards shows
    // that the source was kept and not built anew.
    const AudioSource& before = GameUtil::Play(*chop);
    ASSERT_TRUE(t.LoadBuildIndex(1));
    EXPECT_EQ(&GameUtil::Play(*coin), &before);
    EXPECT_EQ(t.world.FindObjectsOfType<Audio>().size(), 1u);
}

TEST_F(AudioTest, ANullClipPlaysNothingButStillGivesTheSource) {
    AudioSource& source = GameUtil::Play(nullptr);
    EXPECT_EQ(&source, Audio::instance().source.Get());
    EXPECT_TRUE(Played().empty());
}

TEST_F(AudioTest, ARemovedSourceIsAddedBackOnTheNextPlay) {
    // The source goes at once, but the singleton's object stays, so the next play has to put a new
    // source on that same object.
    t.world.DestroyImmediate(*Audio::instance().source);
    AudioSource& source = Audio::Play(*chop);
    EXPECT_EQ(&source.GetSceneObject(), &Audio::instance().GetSceneObject());
    EXPECT_EQ(Played().size(), 1u);
}

// A node as the erupt effect uses it: its clip from a data asset, its neighbours found at the
// start.
TEST_F(AudioTest, ANodePlaysItsClipAtRisingPitchesAndTheSourceKeepsItsSettings) {
    const platform::Status loaded = t.LoadScene(R"({"objects": [{"name": "Erupt", "components": [
        {"type": "AudioSource", "volume": 0.5},
        {"type": "RisingPitch", "increasement": 0.25},
        {"type": "AudioNode", "audioClip": "asset:feedback/pop.json"}]}]})");
    ASSERT_TRUE(loaded) << loaded.ErrorMessage();
    // The node looks up its source and pitch component at its start, so a frame must pass before
    // they are checked.
    t.Step();
    AudioNode& node = *t.world.FindObjectOfType<AudioNode>();
    ASSERT_TRUE(node.audioSource.IsAlive());
    ASSERT_TRUE(node.pitchCom.IsAlive());
    node.Play();
    node.Play();
    node.Play();

    ASSERT_EQ(Played().size(), 3u);
    // The first play is at pitch 1 and each further one adds the increasement: 1, 1 + 0.25, 1 + 2
    // × 0.25.
    const float pitches[] = {1.0f, 1.25f, 1.5f};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Played()[i].clip, "feedback/pop.json");
        EXPECT_FLOAT_EQ(Played()[i].pitch, pitches[i]);
        EXPECT_FLOAT_EQ(Played()[i].volume, 0.5f);
        EXPECT_FALSE(Played()[i].loop);
    }
    EXPECT_EQ(VoicesPlaying(), 3u);
    // The source's own clip stays unset: the node hands its clip over with the play.
    EXPECT_FALSE(node.audioSource->clip.IsAlive());
}

TEST_F(AudioTest, ANodePlayedInTheFrameItIsMadeFindsItsNeighbours) {
    platform::SceneObject& object = t.world.CreateObject("Burst");
    // The node is added before its neighbours and no frame runs before Play, so the lookup has to
    // happen in Play itself.
    AudioNode& node = object.AddComponent<AudioNode>();
    object.AddComponent<AudioSource>();
    object.AddComponent<RisingPitch>();
    node.audioClip = *chop;
    node.Play();
    ASSERT_EQ(Played().size(), 1u);
    EXPECT_EQ(Played()[0].clip, "chop");
}

TEST_F(AudioTest, ANodeWithoutItsNeighboursStaysSilentAndSaysSoOnce) {
    platform::SceneObject& object = t.world.CreateObject("Lonely");
    AudioNode& node = object.AddComponent<AudioNode>();
    // Only the source is added; the missing RisingPitch alone is enough to keep the node silent.
    object.AddComponent<AudioSource>();
    node.audioClip = *chop;
    t.Step();
    platform::LogCapture log;
    node.Play();
    node.Play();
    EXPECT_TRUE(Played().empty());
    // Two plays but one error, which names the object so that it can be found in the scene.
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Lonely"));
}

}  // namespace
}  // namespace sw::lib
