// Audio sources on the null backend: what plays, overlapping, for how long, and the switch to a
// device that may not be there.

#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Log.h"
#include "tests/support/TestWorld.h"

namespace sw::platform {
namespace {

// A clip of `seconds` of silence at 1000 frames a second.
std::unique_ptr<AudioClip> Clip(const char* name, double seconds) {
    // One channel at 1000 frames a second makes lengths easy to read: 0.5 s is 500 samples.
    // Silence is enough, because the tests look at starts and durations, not at sound.
    PcmData pcm;
    pcm.sampleRate = 1000;
    pcm.channels = 1;
    pcm.samples.assign(static_cast<std::size_t>(seconds * 1000), 0);
    return AudioClip::FromPcm(name, std::move(pcm));
}

class AudioSourceTest : public ::testing::Test {
  protected:
    AudioSourceTest() {
        // Fixes the frame at 0.05 s, so the tenths and quarters of a second stepped below are
        // whole numbers of frames.
        t.dt = 0.05f;
        source = &t.world.CreateObject("Speaker").AddComponent<AudioSource>();
    }
    // Asks by unscaled time, the same clock that stamps each start, so a voice counts as finished
    // once its length has passed on it.
    [[nodiscard]] std::size_t VoicesPlaying() {
        return AudioService::Of(t.world).Recorder()->VoicesPlaying(t.world.GetTime().unscaledTime);
    }
    // Usable only while the null backend is active, since a real device has no recorder. The list
    // belongs to that backend, so the reference must not be kept after a switch.
    [[nodiscard]] const std::deque<PlayRecord>& Played() {
        NullAudioBackend* recorder = AudioService::Of(t.world).Recorder();
        EXPECT_NE(recorder, nullptr);
        return recorder->Played();
    }

    test::TestWorld t;
    AudioSource* source = nullptr;
    std::unique_ptr<AudioClip> chop = Clip("chop", 0.5);
    std::unique_ptr<AudioClip> coin = Clip("coin", 0.2);
};

// Volume and pitch are read when a sound starts: changing the pitch for the second shot leaves the
// first record as it was.
TEST_F(AudioSourceTest, OneShotsOverlapAndAreRecordedWithPitchAndVolume) {
    t.Step();
    source->volume = 0.8f;
    source->pitch = 1.2f;
    source->PlayOneShot(*chop);
    source->pitch = 1.3f;
    source->PlayOneShot(*chop, 0.5f);
    source->PlayOneShot(coin.get());
    ASSERT_EQ(Played().size(), 3u);
    struct Expected {
        // The second volume is the source's 0.8 times the shot's 0.5, which is 0.4; the third shot
        // gives no factor and keeps 0.8.
        const char* clip;
        float volume, pitch;
    } expected[] = {{"chop", 0.8f, 1.2f}, {"chop", 0.4f, 1.3f}, {"coin", 0.8f, 1.3f}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Played()[i].clip, expected[i].clip);
        EXPECT_FLOAT_EQ(Played()[i].volume, expected[i].volume);
        EXPECT_FLOAT_EQ(Played()[i].pitch, expected[i].pitch);
        EXPECT_FALSE(Played()[i].loop);
        // The world does not step between the shots, so all three bear the same time.
        EXPECT_DOUBLE_EQ(Played()[i].time, t.world.GetTime().unscaledTime);
    }
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(VoicesPlaying(), 3u);
}

TEST_F(AudioSourceTest, ASoundLastsItsLengthAtItsPitch) {
    // 0.5 s of clip: 0.5 s at pitch 1, 0.25 s at pitch 2.
    source->PlayOneShot(*chop);
    AudioSource& fast = t.world.CreateObject("Fast").AddComponent<AudioSource>();
    fast.pitch = 2;
    fast.PlayOneShot(*chop);
    // At 0.2 s both still sound, the fast one having 0.05 s left.
    t.StepSeconds(0.2);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(fast.IsPlaying());
    // 0.3 s is past the fast one's 0.25 s but short of 0.5 s.
    t.StepSeconds(0.1);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FALSE(fast.IsPlaying());
    // 0.55 s in all, past the end of the clip at normal pitch.
    t.StepSeconds(0.25);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsTheClipAndLoopsUntilStopped) {
    source->clip = Ref<AudioClip>(coin.get());
    source->loop = true;
    source->Play();
    // One second is five times the length of the coin clip, so only looping can keep it playing.
    t.StepSeconds(1);
    EXPECT_TRUE(source->IsPlaying());
    source->Play();
    ASSERT_EQ(Played().size(), 2u);
    EXPECT_TRUE(Played()[1].loop);
    EXPECT_EQ(VoicesPlaying(), 1u);  // the restart stopped the first loop
    // A one-shot is added beside the loop, while Play replaces it. Stop then ends both kinds.
    source->PlayOneShot(*chop);
    EXPECT_EQ(VoicesPlaying(), 2u);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(VoicesPlaying(), 0u);
    // Without a clip, Play sounds nothing.
    source->clip.Reset();
    source->Play();
    // Still the three starts from before: the loop, its restart and the one-shot.
    EXPECT_EQ(Played().size(), 3u);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ADisabledSourceIsSilentAndDisablingStopsIt) {
    source->PlayOneShot(*chop);
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(VoicesPlaying(), 0u);
    source->PlayOneShot(*chop);
    // The shot asked for while disabled is dropped, not held back: enabling the source does not
    // bring it out later.
    EXPECT_EQ(Played().size(), 1u);
    source->SetEnabled(true);
    source->PlayOneShot(*chop);
    EXPECT_EQ(VoicesPlaying(), 1u);
    // The source goes with its object, so the pointer must not be used from here on; the checks
    // ask the service instead.
    t.world.DestroyImmediate(source->GetSceneObject());
    EXPECT_EQ(Played().size(), 2u);
    EXPECT_EQ(VoicesPlaying(), 0u);
}

TEST_F(AudioSourceTest, VolumeAndPitchAreKeptInRange) {
    // The fields keep what is written to them, and the limits are applied when a sound starts. A
    // pitch of 0 needs one, because a clip lasts its length divided by its pitch.
    source->volume = -1;
    source->pitch = 0;
    source->PlayOneShot(*coin);
    source->pitch = 100;
    source->PlayOneShot(*coin);
    ASSERT_EQ(Played().size(), 2u);
    EXPECT_EQ(Played()[0].volume, 0);
    EXPECT_EQ(Played()[0].pitch, AudioService::MIN_PITCH);
    EXPECT_EQ(Played()[1].pitch, AudioService::MAX_PITCH);
}

// A device that is there: it counts what it is asked.
class FakeDevice final : public AudioBackend {
  public:
    explicit FakeDevice(int& starts) : starts_(starts) {}
    [[nodiscard]] std::string_view Name() const override { return "fake"; }
    // The number returned identifies the voice and counts up from 1. The counter lives in the
    // test, which can still read it after the service has taken the device.
    std::uint32_t Start(const AudioClip&, const VoiceSettings&, double) override { return ++starts_; }
    void Stop(std::uint32_t) override {}
    // Saying yes for every voice means that a source reporting silence must have decided so
    // itself.
    [[nodiscard]] bool IsPlaying(std::uint32_t, double) const override { return true; }

  private:
    int& starts_;
};

TEST_F(AudioSourceTest, NoDeviceLeavesTheNullBackendWithOneLine) {
    AudioService& audio = AudioService::Of(t.world);
    LogCapture log;
    // The function tries to open a device. A null result means there is none, and whyNot carries
    // the reason into the log.
    const bool onDevice = audio.UseDevice([](std::string& whyNot) -> std::unique_ptr<AudioBackend> {
        whyNot = "no sound device";
        return nullptr;
    });
    EXPECT_FALSE(onDevice);
    ASSERT_EQ(log.Lines().size(), 1u);
    // Having no device is logged as information, not as an error, and the null backend stays in
    // place so that sounds can still be started and recorded.
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
    EXPECT_TRUE(log.Contains("no sound device"));
    ASSERT_NE(audio.Recorder(), nullptr);
    source->PlayOneShot(*coin);
    EXPECT_EQ(Played().size(), 1u);
}

TEST_F(AudioSourceTest, ADeviceTakesOverAndEarlierVoicesReadAsFinished) {
    AudioService& audio = AudioService::Of(t.world);
    source->clip = Ref<AudioClip>(chop.get());
    // The loop would play forever on the null backend, so it cannot have ended just by running
    // out.
    source->loop = true;
    source->Play();
    ASSERT_TRUE(source->IsPlaying());
    int starts = 0;
    ASSERT_TRUE(audio.UseDevice([&starts](std::string&) { return std::make_unique<FakeDevice>(starts); }));
    EXPECT_EQ(audio.Backend().Name(), "fake");
    EXPECT_EQ(audio.Recorder(), nullptr);
    // The fake calls every voice playing, but the loop began on the null backend, now gone.
    EXPECT_FALSE(source->IsPlaying());
    source->PlayOneShot(*coin);
    // Only the new sound reaches the device: the loop from before the switch is not started again
    // on it.
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ScenesConfigureSources) {
    ASSERT_TRUE(t.LoadScene(R"({"objects": [{"name": "Radio", "components": [
        {"type": "AudioSource", "clip": "asset:audio/blip.json", "volume": 0.5, "pitch": 1.5, "loop": true}]}]})"));
    AudioSource* radio = t.world.FindRoot("Radio")->GetComponent<AudioSource>();
    ASSERT_NE(radio, nullptr);
    ASSERT_TRUE(radio->clip.IsAlive());
    EXPECT_FALSE(radio->clip->IsEmpty());
    radio->Play();
    ASSERT_EQ(Played().size(), 1u);
    // A clip from an asset is recorded under the asset's path, since that is its name.
    EXPECT_EQ(Played()[0].clip, "audio/blip.json");
    EXPECT_FLOAT_EQ(Played()[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(Played()[0].pitch, 1.5f);
    EXPECT_TRUE(Played()[0].loop);
}

TEST(NullAudioBackendTest, KeepsTheLatestStartsAndCountsThemAll) {
    NullAudioBackend backend;
    const auto clip = Clip("tick", 0.01);
    // Five more starts than the records kept, at times 0, 1, 2 and so on. The oldest five are
    // dropped, so the first one left has time 5, while the total still counts them.
    const std::size_t total = NullAudioBackend::MAX_RECORDS + 5;
    for (std::size_t i = 0; i < total; ++i)
        (void)backend.Start(*clip, {1, 1, false}, static_cast<double>(i));
    EXPECT_EQ(backend.TotalStarts(), total);
    ASSERT_EQ(backend.Played().size(), NullAudioBackend::MAX_RECORDS);
    EXPECT_EQ(backend.Played().front().time, 5.0);
    EXPECT_EQ(backend.Played().back().time, static_cast<double>(total - 1));
    // Finished voices are let go of as new ones start.
    EXPECT_EQ(backend.VoicesPlaying(static_cast<double>(total - 1)), 1u);
}

}  // namespace
}  // namespace sw::platform
