/*
 * Fills clips with samples that are handed over by code, synthesized from a recipe or read from a
 * WAV file. Clips made by code pass through FromPcm, failed recipes included, while LoadContent
 * fills an existing clip and returns its failures as messages instead of logging them.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/WavFile.h"
#include "platform/core/Log.h"
#include "platform/scene/AssetDatabase.h"

namespace sw::platform {

std::unique_ptr<AudioClip> AudioClip::FromPcm(std::string name, PcmData pcm) {
    auto clip = std::make_unique<AudioClip>();
    clip->name_ = std::move(name);
    clip->pcm_ = std::move(pcm);
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::Generate(std::string name, const SoundRecipe& recipe) {
    Result<PcmData> pcm = Synthesize(recipe);
    if (!pcm) {
        LogError("audio clip '{}': {}", name, pcm.ErrorMessage());
        return FromPcm(std::move(name), {});
    }
    return FromPcm(std::move(name), std::move(pcm.Value()));
}

std::vector<std::string> AudioClip::LoadContent(const AssetDatabase& database) {
    const bool generated = generate.shape != SoundShape::None;
    // The two sides are equal when both sources or neither are given: a file together with a Tone
    // compares false with false and is refused.
    if (file.empty() == !generated) {
        return {generated ? "an audio clip names a file or a sound to generate, not both"
                          : "an audio clip names a \"file\" or a sound to \"generate\""};
    }
    Result<PcmData> pcm = Error{};
    if (generated) {
        pcm = Synthesize(generate);
    } else {
        Result<std::filesystem::path> path = database.Resolve(file);
        if (!path) return {path.ErrorMessage()};
        pcm = ReadWavFile(path.Value(), file);
    }
    if (!pcm) return {pcm.ErrorMessage()};
    // Reached only on success, so a failed load leaves the clip's samples as they were.
    pcm_ = std::move(pcm.Value());
    return {};
}

}  // namespace sw::platform
