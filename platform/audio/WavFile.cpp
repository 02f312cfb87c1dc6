/*
 * Decodes WAV bytes into 16-bit samples. ReadWavFile loads the whole file and hands it to
 * DecodeWav, which walks the chunks, keeps the format from 'fmt ' and converts the first 'data'
 * chunk it meets. Failures come back as error results, and ReadWavFile puts the file's name in
 * front of them.
 */
#include "platform/audio/WavFile.h"

#include <fmt/format.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

namespace sw::platform {

namespace {

constexpr std::uint16_t FORMAT_PCM = 1;
constexpr std::uint16_t FORMAT_FLOAT = 3;
constexpr std::uint16_t FORMAT_EXTENSIBLE = 0xFFFE;
// Refuse files whose header promises more than this much sound, rather than allocating for it.
constexpr std::uint32_t MAX_DATA_BYTES = 256u << 20;

// Builds the value from little-endian bytes, whatever the host's byte order or the data's
// alignment: 0x44 0xAC gives 0xAC44, or 44100. Like U32 and TagIs it checks no bounds, so callers
// first make sure that the bytes exist.
std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
// Each byte is widened before its shift, so that a high top byte does not run into the sign bit of
// an int.
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
// Compares exactly four bytes, so the tag must have four characters, including the trailing space
// of "fmt ".
bool TagIs(std::span<const std::uint8_t> b, std::size_t at, std::string_view tag) {
    return std::string_view(reinterpret_cast<const char*>(b.data() + at), 4) == tag;
}

std::string FormatName(std::uint16_t format) {
    switch (format) {
        case FORMAT_FLOAT:
            return "3 (floating point)";
        case 2:
            return "2 (ADPCM)";
        case 6:
            return "6 (A-law)";
        case 7:
            return "7 (mu-law)";
        case 0x55:
            return "85 (MP3)";
        default:
            return std::to_string(format);
    }
}

struct Format {
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
};

// Takes the chunk's body without its 8-byte header. A format that passes has 1 or 2 channels of 8
// or 16 bits and a block size of 1, 2 or 4, which DecodeWav relies on when it divides by the block
// size.
Result<Format> ReadFormat(std::span<const std::uint8_t> chunk) {
    if (chunk.size() < 16) return Error{"the 'fmt ' chunk is shorter than 16 bytes"};
    std::uint16_t tag = U16(chunk, 0);
    if (tag == FORMAT_EXTENSIBLE) {
        // The real format is the first two bytes of the sub-format identifier.
        if (chunk.size() < 26) return Error{"the extensible 'fmt ' chunk is shorter than 26 bytes"};
        tag = U16(chunk, 24);
    }
    if (tag != FORMAT_PCM) {
        return Error{"sample format " + FormatName(tag) +
                     " is not supported: only 8- and 16-bit integer PCM"};
    }
    Format format{U16(chunk, 2), U32(chunk, 4), U16(chunk, 12), U16(chunk, 14)};
    if (format.bitsPerSample != 8 && format.bitsPerSample != 16) {
        return Error{fmt::format("{}-bit samples are not supported: only 8- and 16-bit integer PCM",
                                 format.bitsPerSample)};
    }
    if (format.channels != 1 && format.channels != 2) {
        return Error{fmt::format("{} channels are not supported: only mono and stereo", format.channels)};
    }
    if (format.sampleRate == 0) return Error{"the sample rate is 0"};
    // A block is one frame across all channels: 16-bit stereo needs 2 * 16 / 8 = 4 bytes.
    if (format.blockAlign != format.channels * format.bitsPerSample / 8) {
        return Error{fmt::format("block size {} does not fit {} channels of {} bits", format.blockAlign,
                                 format.channels, format.bitsPerSample)};
    }
    return format;
}

}  // namespace

Result<PcmData> DecodeWav(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 12 || !TagIs(bytes, 0, "RIFF") || !TagIs(bytes, 8, "WAVE")) {
        return Error{"not a WAV file (no RIFF/WAVE header)"};
    }
    // Stays empty until a 'fmt ' chunk is read, which also decides the message when no 'data'
    // chunk turns up.
    std::optional<Format> format;
    std::size_t at = 12;
    // The condition guarantees a whole chunk header; fewer than 8 leftover bytes are ignored.
    // Chunks of other kinds are skipped by their size: one at 12 with 5 bytes has its body at 20,
    // and the next header is at 20 + 5 + 1 = 26. A skipped chunk that claims to run past the end
    // simply ends the loop.
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = U32(bytes, at + 4);
        const std::size_t body = at + 8;
        const std::size_t available = bytes.size() - body;
        if (TagIs(bytes, at, "fmt ")) {
            if (size > available) return Error{"truncated: the 'fmt ' chunk is cut off"};
            Result<Format> read = ReadFormat(bytes.subspan(body, size));
            if (!read) return Error{read.ErrorMessage()};
            format = read.Value();
        } else if (TagIs(bytes, at, "data")) {
            if (!format) return Error{"the 'data' chunk comes before any 'fmt ' chunk"};
            if (size > MAX_DATA_BYTES)
                return Error{fmt::format("{} bytes of sound is more than a clip may hold", size)};
            if (size > available) {
                return Error{fmt::format("truncated: the 'data' chunk declares {} bytes, {} are present",
                                         size, available)};
            }
            // Rounds down, so an incomplete last frame is dropped: 10 bytes in blocks of 4 give 2
            // frames, and the loop below reads only 8 bytes.
            const std::size_t frames = size / format->blockAlign;
            PcmData pcm;
            pcm.sampleRate = static_cast<int>(format->sampleRate);
            pcm.channels = format->channels;
            pcm.samples.resize(frames * format->channels);
            const std::uint8_t* data = bytes.data() + body;
            for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
                // Both widths end up on the 16-bit scale: an 8-bit 0 becomes -32768, 128 becomes 0
                // and 255 becomes 32512.
                if (format->bitsPerSample == 8) {
                    // 8-bit WAV samples are unsigned around 128.
                    pcm.samples[i] = static_cast<std::int16_t>((data[i] - 128) * 256);
                } else {
                    // The cast restores the sign: bytes 0xFF 0xFF make 65535, stored as -1.
                    pcm.samples[i] = static_cast<std::int16_t>(data[2 * i] | (data[2 * i + 1] << 8));
                }
            }
            return pcm;
        }
        // Chunks are padded to an even size.
        at = body + size + (size & 1u);
    }
    return Error{format ? "truncated: no 'data' chunk" : "truncated: no 'fmt ' chunk"};
}

// `shownAs` replaces the path in messages only; AudioClip passes the asset's relative file name,
// so errors show what the asset says.
Result<PcmData> ReadWavFile(const std::filesystem::path& file, std::string_view shownAs) {
    const std::string name = shownAs.empty() ? file.generic_string() : std::string(shownAs);
    std::ifstream in(file, std::ios::binary);
    if (!in) return Error{name + ": cannot be read"};
    // Stream buffer iterators copy raw bytes without skipping whitespace. An empty file gives no
    // bytes, which DecodeWav reports as a missing header.
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    Result<PcmData> pcm = DecodeWav(bytes);
    if (!pcm) return Error{name + ": " + pcm.ErrorMessage()};
    return pcm;
}

}  // namespace sw::platform
