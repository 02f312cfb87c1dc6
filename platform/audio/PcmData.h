#pragma once
// Decoded sound: 16-bit signed samples, interleaved by channel (left, right, left, ...).

#include <cstdint>
#include <vector>

namespace sw::platform {

struct PcmData {
    std::vector<std::int16_t> samples;
    int sampleRate = 0;  // frames a second
    int channels = 0;    // 1 (mono) or 2 (stereo)

    [[nodiscard]] int FrameCount() const {
        return channels > 0 ? static_cast<int>(samples.size()) / channels : 0;
    }
    [[nodiscard]] double Seconds() const {
        return sampleRate > 0 ? static_cast<double>(FrameCount()) / sampleRate : 0.0;
    }
    [[nodiscard]] bool IsEmpty() const { return FrameCount() == 0 || sampleRate <= 0; }
};

}  // namespace sw::platform
