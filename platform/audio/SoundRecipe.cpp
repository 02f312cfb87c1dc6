/*
 * Checks a recipe, then computes its samples one by one as a raw value in -1..1, times a fade
 * envelope, times the peak level. The first failed check returns an error before anything is
 * allocated.
 */
#include "platform/audio/SoundRecipe.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace sw::platform {

namespace {

constexpr float MAX_SECONDS = 60;
constexpr int MIN_RATE = 8000;
constexpr int MAX_RATE = 96000;
constexpr double FADE_SECONDS = 0.005;

}  // namespace

Result<PcmData> Synthesize(const SoundRecipe& recipe) {
    if (recipe.shape == SoundShape::None) return Error{"the recipe names no shape (Tone or Noise)"};
    // Phrased as a negated range so that NaN, which fails both comparisons, is refused as well.
    if (!(recipe.seconds > 0 && recipe.seconds <= MAX_SECONDS)) {
        return Error{fmt::format("a generated sound lasts more than 0 and at most {} seconds, not {}",
                                 MAX_SECONDS, recipe.seconds)};
    }
    if (recipe.sampleRate < MIN_RATE || recipe.sampleRate > MAX_RATE) {
        return Error{fmt::format("sample rate {} is outside {}..{}", recipe.sampleRate, MIN_RATE, MAX_RATE)};
    }
    // The frequency must stay below half the sample rate: at exactly half, each sample would fall
    // on a zero of the sine. At 22050 samples a second, 11025 Hz is refused.
    if (recipe.shape == SoundShape::Tone &&
        !(recipe.frequency > 0 && recipe.frequency < recipe.sampleRate / 2.0f)) {
        return Error{fmt::format("a tone of {} Hz cannot be made at {} samples a second", recipe.frequency,
                                 recipe.sampleRate)};
    }
    PcmData pcm;
    pcm.sampleRate = recipe.sampleRate;
    pcm.channels = 1;
    const int frames = std::max(1, static_cast<int>(std::lround(recipe.seconds * recipe.sampleRate)));
    pcm.samples.resize(static_cast<std::size_t>(frames));
    const double peak = std::clamp(recipe.amplitude, 0.0f, 1.0f) * 32767.0;
    // The defaults give 4410 frames and a fade of 110, the smaller of 1102 and 110. The lower
    // limit of 1 keeps the envelope from dividing by zero.
    const int fade = std::max(1, std::min(frames / 4, static_cast<int>(FADE_SECONDS * recipe.sampleRate)));
    // Raw engine output: the engine's sequence is fixed by the standard, a distribution's is not.
    std::minstd_rand noise(recipe.seed == 0 ? 1 : recipe.seed);
    const double noiseSpan = static_cast<double>(std::minstd_rand::max() - std::minstd_rand::min());
    for (int i = 0; i < frames; ++i) {
        double value = 0;
        if (recipe.shape == SoundShape::Tone) {
            value = std::sin(2 * std::numbers::pi * recipe.frequency * i / recipe.sampleRate);
        } else {
            // Maps the engine's smallest output to -1 and its largest to 1.
            value = 2.0 * static_cast<double>(noise() - std::minstd_rand::min()) / noiseSpan - 1.0;
        }
        // Rises from 0 at the first frame and falls to 0 at the last, with 1 as the ceiling
        // between. With a fade of 110, frame 55 gets half volume. A sound of a single frame is
        // therefore silent.
        const double envelope =
            std::min({1.0, static_cast<double>(i) / fade, static_cast<double>(frames - 1 - i) / fade});
        pcm.samples[static_cast<std::size_t>(i)] =
            static_cast<std::int16_t>(std::lround(value * envelope * peak));
    }
    return pcm;
}

}  // namespace sw::platform
