#pragma once
// Reads RIFF/WAVE sound files holding 8-bit (unsigned) or 16-bit (signed) integer PCM, mono or
// stereo, which is what the audio device takes without conversion. Anything else (float or
// compressed samples, other bit depths, more channels, a cut-off file) is refused with an error
// that says what was found. 8-bit samples are widened to 16 bits.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

#include "platform/audio/PcmData.h"
#include "platform/scene/Result.h"

namespace sw::platform {

// Errors name no file; ReadWavFile puts the file's name in front (`shownAs` when given, such as
// the path relative to the assets folder).
[[nodiscard]] Result<PcmData> DecodeWav(std::span<const std::uint8_t> bytes);
[[nodiscard]] Result<PcmData> ReadWavFile(const std::filesystem::path& file, std::string_view shownAs = {});

}  // namespace sw::platform
