// Decoding WAV files: the two sample sizes the device takes, and a clear refusal of the rest.

#include <gtest/gtest.h>

#include "platform/audio/WavFile.h"
#include "tests/platform/audio/WavBytes.h"

namespace sw::platform {
namespace {

using test::Samples16;
using test::WavBytes;

// The samples include both ends of the 16-bit range and -1, so a slip in byte order or sign shows
// at once. With one channel a sample is a frame, which makes the length 6 / 22050 s.
TEST(WavFileTest, Decodes16BitMono) {
    const std::vector<std::int16_t> samples{0, 1, -1, 32767, -32768, 1234};
    const auto bytes = WavBytes::Riff().Format(1, 1, 22050, 16).Data(Samples16(samples)).Done();
    Result<PcmData> pcm = DecodeWav(bytes);
    ASSERT_TRUE(pcm) << pcm.ErrorMessage();
    EXPECT_EQ(pcm.Value().sampleRate, 22050);
    EXPECT_EQ(pcm.Value().channels, 1);
    EXPECT_EQ(pcm.Value().samples, samples);
    EXPECT_DOUBLE_EQ(pcm.Value().Seconds(), 6.0 / 22050);
}

// Widening takes 128 off and multiplies by 256: 0 becomes -32768, 128 becomes 0, 255 becomes 127 *
// 256 = 32512 and 129 becomes 256. The 'LIST' chunk declares 3 bytes but occupies 4, so a loader
// that advanced by the declared size would look for the next tag one byte too early.
TEST(WavFileTest, Widens8BitStereoAndSkipsOtherChunks) {
    // 8-bit samples are unsigned around 128; an odd-sized chunk before the data is padded.
    const auto bytes = WavBytes::Riff()
                           .Format(1, 2, 8000, 8)
                           .Tag("LIST")
                           .U32(3)
                           .Bytes({'a', 'b', 'c', 0})
                           .Data({0, 128, 255, 129})
                           .Done();
    Result<PcmData> pcm = DecodeWav(bytes);
    ASSERT_TRUE(pcm) << pcm.ErrorMessage();
    EXPECT_EQ(pcm.Value().channels, 2);
    // Four samples over two channels make two frames.
    EXPECT_EQ(pcm.Value().FrameCount(), 2);
    EXPECT_EQ(pcm.Value().samples, (std::vector<std::int16_t>{-32768, 0, 32512, 256}));
}

// Tag 0xFFFE moves the real format into the sub-format, whose first two bytes hold the same 1 that
// plain PCM has as its tag. The declared size covers the usual 16 bytes, 8 bytes of extension
// fields and a 16-byte sub-format: 40 in all.
TEST(WavFileTest, AcceptsExtensiblePcm) {
    WavBytes wav = WavBytes::Riff();
    wav.Tag("fmt ").U32(40).U16(0xFFFE).U16(1).U32(44100).U32(88200).U16(2).U16(16);
    wav.U16(22).U16(16).U32(4);                          // extension size, valid bits, channel mask
    wav.U16(1).Bytes(std::vector<std::uint8_t>(14, 0));  // sub-format: PCM
    const auto bytes = wav.Data(Samples16({5, -5})).Done();
    Result<PcmData> pcm = DecodeWav(bytes);
    ASSERT_TRUE(pcm) << pcm.ErrorMessage();
    EXPECT_EQ(pcm.Value().samples, (std::vector<std::int16_t>{5, -5}));
}

TEST(WavFileTest, RefusesWhatItCannotPlay) {
    const auto pcm16 = Samples16({1, 2, 3, 4});
    const auto whole = WavBytes::Riff().Format(1, 1, 22050, 16).Data(pcm16).Done();
    // The four samples take 8 bytes at the very end of the file, with no padding after them.
    // Dropping 3 leaves 5, while the chunk header still declares 8.
    const std::vector<std::uint8_t> truncated(whole.begin(), whole.end() - 3);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* error;
    } cases[] = {
        {"empty", {}, "not a WAV file"},
        {"another kind of RIFF", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}, "not a WAV file"},
        {"float samples", WavBytes::Riff().Format(3, 1, 22050, 32).Data(pcm16).Done(),
         "format 3 (floating point)"},
        {"mu-law", WavBytes::Riff().Format(7, 1, 8000, 8).Data(pcm16).Done(),
         "only 8- and 16-bit integer PCM"},
        {"24-bit", WavBytes::Riff().Format(1, 1, 22050, 24).Data({0, 0, 0}).Done(), "24-bit samples"},
        {"three channels", WavBytes::Riff().Format(1, 3, 22050, 16).Data(Samples16({1, 2, 3})).Done(),
         "3 channels"},
        {"rate 0", WavBytes::Riff().Format(1, 1, 0, 16).Data(pcm16).Done(), "sample rate is 0"},
        {"cut-off data", truncated, "truncated: the 'data' chunk declares 8 bytes, 5 are present"},
        {"no data", WavBytes::Riff().Format(1, 1, 22050, 16).Done(), "no 'data' chunk"},
        {"data first", WavBytes::Riff().Data(pcm16).Format(1, 1, 22050, 16).Done(), "before any 'fmt '"},
        {"short fmt", WavBytes::Riff().Tag("fmt ").U32(4).U32(0).Data(pcm16).Done(), "shorter than 16 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Result<PcmData> pcm = DecodeWav(c.bytes);
        // Fatal on purpose: the next line reads an error message, which a successful result does
        // not have.
        ASSERT_FALSE(pcm);
        // A substring match pins the part that tells the user what is wrong and leaves the rest of
        // the wording free.
        EXPECT_NE(pcm.ErrorMessage().find(c.error), std::string::npos) << pcm.ErrorMessage();
    }
}

}  // namespace
}  // namespace sw::platform
