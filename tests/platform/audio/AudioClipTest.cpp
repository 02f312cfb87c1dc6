// Audio clips as data assets (a WAV file beside them, or a generated sound) and made by code.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "tests/platform/audio/WavBytes.h"
#include "tests/support/TestWorld.h"

namespace sw::platform {
namespace {

namespace fs = std::filesystem;

// An assets folder of the test's own, removed afterwards.
class AudioClipAssetTest : public ::testing::Test {
  protected:
    // The test's name is part of the path, so tests do not share a folder. Whatever an earlier run
    // left there is removed first, since a stale file could change what loads.
    AudioClipAssetTest()
        : root(fs::temp_directory_path() /
               ("sw-audio-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(root);
        fs::create_directories(root / "audio");
    }
    // The overload taking an error code is used because an exception leaving a destructor would
    // end the whole process.
    ~AudioClipAssetTest() override {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    // Binary mode keeps the bytes as given; text mode may alter line-end bytes on some platforms.
    // The folder in the path must already exist, and only "audio" is made.
    void Write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(root / path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void Write(const std::string& path, const std::string& text) { std::ofstream(root / path) << text; }

    fs::path root;
};

// The JSON asset and the sound are separate files: the clip takes its name from the JSON's path
// and its samples and rate from the WAV, whose path is relative to the assets folder.
TEST_F(AudioClipAssetTest, LoadsTheWavFileItNames) {
    Write("audio/beep.wav",
          test::WavBytes::Riff().Format(1, 1, 11025, 16).Data(test::Samples16({7, -7, 9})).Done());
    Write("audio/beep.json", R"({"type": "AudioClip", "file": "audio/beep.wav"})");
    sw::test::TestWorld t(root);
    // Capturing starts after the world is built, so only lines logged by the load itself are
    // counted.
    LogCapture log;
    Result<AudioClip*> clip = t.assets.Load<AudioClip>("audio/beep.json");
    ASSERT_TRUE(clip) << clip.ErrorMessage();
    EXPECT_EQ(log.Lines().size(), 0u);
    EXPECT_EQ(clip.Value()->Name(), "audio/beep.json");
    EXPECT_EQ(clip.Value()->Pcm().samples, (std::vector<std::int16_t>{7, -7, 9}));
    EXPECT_EQ(clip.Value()->Pcm().sampleRate, 11025);
}

TEST_F(AudioClipAssetTest, ABadClipLogsWhyAndStaysEmpty) {
    auto cut = test::WavBytes::Riff().Format(1, 1, 11025, 16).Data(test::Samples16({1, 2, 3, 4})).Done();
    // Takes off the last 16-bit sample but leaves the sizes written earlier in the file: the data
    // claims 8 bytes and 6 are there.
    cut.resize(cut.size() - 2);
    Write("audio/cut.wav", cut);
    Write("audio/float.wav", test::WavBytes::Riff().Format(3, 1, 11025, 32).Data({0, 0, 0, 0}).Done());
    struct Case {
        const char* json;
        // Only a part of the message is matched, so the rest of its wording can change freely.
        const char* expected;  // in the one error line, after the clip's own path
    } cases[] = {
        {R"({"type": "AudioClip", "file": "audio/cut.wav"})", "audio/cut.wav: truncated"},
        {R"({"type": "AudioClip", "file": "audio/float.wav"})", "audio/float.wav: sample format 3"},
        {R"({"type": "AudioClip", "file": "audio/missing.wav"})", "audio/missing.wav: cannot be read"},
        {R"({"type": "AudioClip", "file": "../outside.wav"})", "leaves the assets folder"},
        {R"({"type": "AudioClip"})", "names a \"file\" or a sound to \"generate\""},
        {R"({"type": "AudioClip", "file": "audio/cut.wav", "generate": {"shape": "Tone"}})", "not both"},
        {R"({"type": "AudioClip", "generate": {"shape": "Tone", "seconds": 0}})", "at most 60 seconds"},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A new path and a new world for each case, so a clip loaded earlier cannot be handed back
        // in place of this one.
        const std::string path = "audio/bad" + std::to_string(index++) + ".json";
        Write(path, c.json);
        sw::test::TestWorld t(root);
        LogCapture log;
        Result<AudioClip*> clip = t.assets.Load<AudioClip>(path);
        // The asset still loads, so scenes naming it load too; it just has nothing to play.
        ASSERT_TRUE(clip) << clip.ErrorMessage();
        EXPECT_TRUE(clip.Value()->IsEmpty());
        // Exactly one error, and an ASSERT, because the messages below read the first log line.
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(path + ": ")) << log.Lines()[0].text;
        EXPECT_TRUE(log.Contains(c.expected)) << log.Lines()[0].text;
    }
}

TEST_F(AudioClipAssetTest, GeneratesTheSoundItDescribes) {
    Write(
        "audio/tone.json",
        R"({"type": "AudioClip", "generate": {"shape": "Tone", "frequency": 441, "seconds": 0.1, "sampleRate": 22050}})");
    sw::test::TestWorld t(root);
    Result<AudioClip*> clip = t.assets.Load<AudioClip>("audio/tone.json");
    ASSERT_TRUE(clip) << clip.ErrorMessage();
    EXPECT_EQ(clip.Value()->Pcm().channels, 1);
    // 22050 frames a second for 0.1 s is 2205 frames.
    EXPECT_EQ(clip.Value()->Pcm().FrameCount(), 2205);
    EXPECT_NEAR(clip.Value()->Seconds(), 0.1, 1e-9);
}

TEST(SoundRecipeTest, ToneHasItsPitchAndLoudnessAndFadesAtTheEnds) {
    // In order: shape, frequency in Hz, length in seconds, volume, sample rate and seed.
    const SoundRecipe recipe{SoundShape::Tone, 500, 0.1f, 0.5f, 8000, 1};
    Result<PcmData> pcm = Synthesize(recipe);
    ASSERT_TRUE(pcm) << pcm.ErrorMessage();
    const auto& s = pcm.Value().samples;
    // 500 Hz at 8000 a second is 16 samples a period: peaks a quarter period in (past the fade
    // at the start), troughs half a period later.
    ASSERT_EQ(s.size(), 800u);
    // 404 is 25 whole periods of 16 samples plus a quarter period of 4, and 420 is one period
    // later. Volume 0.5 puts the peak at half of the 16-bit maximum, about 16383.
    EXPECT_NEAR(s[404], 0.5 * 32767, 1);
    EXPECT_NEAR(s[420], 0.5 * 32767, 1);
    EXPECT_NEAR(s[412], -0.5 * 32767, 1);
    // Faded in and out: near silence at the ends.
    EXPECT_LT(std::abs(s[4]), 0.5 * 32767 * 0.15);
    // Both samples sit where the wave would be at full height: 4 is a peak, and 796 = 49 * 16 + 12
    // is a trough. Only the fade can bring them under 15 percent of it.
    EXPECT_LT(std::abs(s[796]), 0.5 * 32767 * 0.15);
    // Counts sign changes, two for each period, with zero taken as positive. The margin of 2
    // covers the two ends.
    int crossings = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        crossings += (s[i - 1] < 0) != (s[i] < 0);
    EXPECT_NEAR(crossings, 2 * 50, 2);  // 50 periods
}

TEST(SoundRecipeTest, NoiseIsRepeatableByItsSeed) {
    // The frequency of 0, which a tone refuses, is accepted for noise.
    SoundRecipe recipe{SoundShape::Noise, 0, 0.05f, 0.25f, 8000, 7};
    const PcmData a = Synthesize(recipe).Value();
    const PcmData b = Synthesize(recipe).Value();
    // Only the seed changes, so any difference in the samples comes from it.
    recipe.seed = 8;
    const PcmData c = Synthesize(recipe).Value();
    EXPECT_EQ(a.samples, b.samples);
    EXPECT_NE(a.samples, c.samples);
    int loudest = 0;
    for (std::int16_t v : a.samples)
        loudest = std::max(loudest, std::abs(static_cast<int>(v)));
    // The volume caps the noise, with 1 allowed for rounding. The lower limit shows that the 400
    // samples nearly reach the cap and are not merely quiet.
    EXPECT_LE(loudest, 0.25 * 32767 + 1);
    EXPECT_GT(loudest, 0.2 * 32767);
}

TEST(SoundRecipeTest, RefusesRecipesThatMakeNoSound) {
    // Fields left out of a row take the defaults of SoundRecipe. 61 is just over the longest
    // length of 60 seconds, and 12000 Hz is above half of 22050, the highest pitch that rate can
    // carry.
    struct Case {
        SoundRecipe recipe;
        const char* error;
    } cases[] = {
        {{SoundShape::None}, "no shape"},
        {{SoundShape::Tone, 440, -1}, "seconds"},
        {{SoundShape::Tone, 440, 61}, "seconds"},
        {{SoundShape::Tone, 440, 0.1f, 0.5f, 100}, "sample rate 100"},
        {{SoundShape::Tone, 12000, 0.1f, 0.5f, 22050}, "12000 Hz"},
        {{SoundShape::Tone, 0, 0.1f}, "0 Hz"},
    };
    for (const Case& c : cases) {
        Result<PcmData> pcm = Synthesize(c.recipe);
        ASSERT_FALSE(pcm) << c.error;
        EXPECT_NE(pcm.ErrorMessage().find(c.error), std::string::npos) << pcm.ErrorMessage();
    }
    LogCapture log;
    // Synthesize returns an error for a bad recipe, but Generate logs it under the clip's name and
    // returns an empty clip, so callers get an object either way.
    const auto clip = AudioClip::Generate("silent", {SoundShape::Tone, 0});
    EXPECT_TRUE(clip->IsEmpty());
    EXPECT_TRUE(log.Contains("audio clip 'silent'"));
}

}  // namespace
}  // namespace sw::platform
