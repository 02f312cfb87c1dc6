#pragma once
// The windowed game's sound output: CueAudioBackend sits in front of the real output (the device,
// or the null backend while the sound is off) and reports every sound that starts, so that each
// one is also seen (the overlay flashes): a player without sound misses nothing. (Haptics on a
// desktop are the platform's RumbleHapticsBackend.)

#include <functional>
#include <memory>

#include "platform/audio/AudioBackend.h"

namespace sw::app {

class CueAudioBackend final : public platform::AudioBackend {
  public:
    CueAudioBackend(std::unique_ptr<platform::AudioBackend> output, std::function<void()> onCue)
        : output_(std::move(output)), onCue_(std::move(onCue)) {}

    [[nodiscard]] std::string_view Name() const override { return output_->Name(); }
    std::uint32_t Start(const platform::AudioClip& clip, const platform::VoiceSettings& settings,
                        double now) override;
    void Stop(std::uint32_t voice) override { output_->Stop(voice); }
    [[nodiscard]] bool IsPlaying(std::uint32_t voice, double now) const override {
        return output_->IsPlaying(voice, now);
    }
    void Update(double now) override { output_->Update(now); }

    [[nodiscard]] platform::AudioBackend& Output() const { return *output_; }

  private:
    std::unique_ptr<platform::AudioBackend> output_;
    std::function<void()> onCue_;
};

}  // namespace sw::app
