#pragma once
// Sounds made at load time instead of shipped as files: a sine tone or white noise, with short
// fades at both ends so that they start and stop without a click. Noise comes from a seeded
// generator, so a recipe always makes the same samples.

#include <cstdint>

#include "platform/audio/PcmData.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Result.h"

namespace sw::platform {

enum class SoundShape : std::uint8_t { None, Tone, Noise };

template <>
struct EnumNames<SoundShape> {
    static constexpr std::pair<SoundShape, std::string_view> values[] = {
        {SoundShape::None, "None"}, {SoundShape::Tone, "Tone"}, {SoundShape::Noise, "Noise"}};
};

struct SoundRecipe {
    SoundShape shape = SoundShape::None;
    float frequency = 440;  // Hz, tones only
    float seconds = 0.2f;
    float amplitude = 0.5f;  // 0..1 of full scale
    int sampleRate = 22050;
    std::uint32_t seed = 1;  // noise only

    static void Describe(StructBuilder<SoundRecipe>& b) {
        b.Field("shape", &SoundRecipe::shape)
            .Field("frequency", &SoundRecipe::frequency)
            .Field("seconds", &SoundRecipe::seconds)
            .Field("amplitude", &SoundRecipe::amplitude)
            .Field("sampleRate", &SoundRecipe::sampleRate)
            .Field("seed", &SoundRecipe::seed);
    }
};

// Mono samples for the recipe, or why it makes none (no shape, a length or rate out of range).
[[nodiscard]] Result<PcmData> Synthesize(const SoundRecipe& recipe);

}  // namespace sw::platform
