#pragma once
// A sound to play: decoded samples with their rate and channel count. A clip is a data asset that
// names a WAV file under the assets folder or a sound to generate,
//   {"type": "AudioClip", "file": "audio/chop.wav"}
//   {"type": "AudioClip", "generate": {"shape": "Tone", "frequency": 660, "seconds": 0.08}}
// or is made by code (FromPcm, Generate). A clip that could not be loaded logs why and stays
// empty: playing it does nothing audible.

#include <memory>
#include <string>

#include "platform/audio/PcmData.h"
#include "platform/audio/SoundRecipe.h"
#include "platform/scene/Asset.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::platform {

class AudioClip final : public Asset {
  public:
    // Asset fields: one of the two.
    std::string file;  // a WAV file, relative to the assets folder
    SoundRecipe generate;

    [[nodiscard]] static std::unique_ptr<AudioClip> FromPcm(std::string name, PcmData pcm);
    // A clip of generated sound; a recipe that makes none is logged and gives an empty clip.
    [[nodiscard]] static std::unique_ptr<AudioClip> Generate(std::string name, const SoundRecipe& recipe);

    // The name given by code, else the asset's path.
    [[nodiscard]] const std::string& Name() const { return name_.empty() ? GetPath() : name_; }
    [[nodiscard]] const PcmData& Pcm() const { return pcm_; }
    [[nodiscard]] double Seconds() const { return pcm_.Seconds(); }
    [[nodiscard]] bool IsEmpty() const { return pcm_.IsEmpty(); }

    std::vector<std::string> LoadContent(const AssetDatabase& database) override;

    static void Reflect(TypeBuilder<AudioClip>& t) {
        t.Field("file", &AudioClip::file).Field("generate", &AudioClip::generate);
    }

  private:
    std::string name_;
    PcmData pcm_;
};

}  // namespace sw::platform
