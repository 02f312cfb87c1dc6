#pragma once
// The sound device, through OpenAL (OpenAL Soft on Linux). Each clip becomes one buffer on first
// play, freed once the clip is gone; voices are a pool of up to MAX_VOICES sources, so when that
// many sounds are playing a new one is dropped. Sounds are flat (no position in the world).
// OpenAL's types stay in the .cpp file.

#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"

namespace sw::platform {

class OpenAlAudioBackend final : public AudioBackend {
  public:
    static constexpr int MAX_VOICES = 32;

    // Opens the default device and a context on it; null, with the reason in `whyNot`, when the
    // machine has no sound device or it refuses a context.
    [[nodiscard]] static std::unique_ptr<OpenAlAudioBackend> Open(std::string& whyNot);
    ~OpenAlAudioBackend() override;
    OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
    OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

    [[nodiscard]] std::string_view Name() const override { return "OpenAL"; }
    std::uint32_t Start(const AudioClip& clip, const VoiceSettings& settings, double now) override;
    void Stop(std::uint32_t voice) override;
    [[nodiscard]] bool IsPlaying(std::uint32_t voice, double now) const override;
    void Update(double now) override;

  private:
    struct Impl;
    explicit OpenAlAudioBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace sw::platform
