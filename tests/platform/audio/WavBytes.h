#pragma once
// Builds WAV files byte by byte for the loader tests, so that a fault in the loader cannot hide
// behind a writer that shares it.

#include <cstdint>
#include <string_view>
#include <vector>

namespace sw::platform::test {

class WavBytes {
  public:
    WavBytes& Tag(std::string_view tag) {
        bytes.insert(bytes.end(), tag.begin(), tag.end());
        return *this;
    }
    WavBytes& U16(std::uint32_t value) {
        bytes.push_back(static_cast<std::uint8_t>(value));
        bytes.push_back(static_cast<std::uint8_t>(value >> 8));
        return *this;
    }
    WavBytes& U32(std::uint32_t value) {
        U16(value & 0xFFFF);
        return U16(value >> 16);
    }
    WavBytes& Bytes(const std::vector<std::uint8_t>& more) {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
    // A 16-byte 'fmt ' chunk.
    WavBytes& Format(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
        const std::uint16_t block = static_cast<std::uint16_t>(channels * bits / 8);
        return Tag("fmt ").U32(16).U16(tag).U16(channels).U32(rate).U32(rate * block).U16(block).U16(bits);
    }
    WavBytes& Data(const std::vector<std::uint8_t>& samples) {
        Tag("data").U32(static_cast<std::uint32_t>(samples.size())).Bytes(samples);
        if (samples.size() % 2) bytes.push_back(0);
        return *this;
    }
    // The RIFF header, its size fixed up at the end.
    static WavBytes Riff() {
        WavBytes wav;
        wav.Tag("RIFF").U32(0).Tag("WAVE");
        return wav;
    }
    std::vector<std::uint8_t> Done() {
        const std::uint32_t size = static_cast<std::uint32_t>(bytes.size() - 8);
        for (int i = 0; i < 4; ++i)
            bytes[4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(size >> (8 * i));
        return bytes;
    }

    std::vector<std::uint8_t> bytes;
};

// Little-endian bytes of 16-bit samples.
inline std::vector<std::uint8_t> Samples16(const std::vector<std::int16_t>& samples) {
    std::vector<std::uint8_t> bytes;
    for (std::int16_t s : samples) {
        bytes.push_back(static_cast<std::uint8_t>(s & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>((static_cast<std::uint16_t>(s) >> 8) & 0xFF));
    }
    return bytes;
}

}  // namespace sw::platform::test
