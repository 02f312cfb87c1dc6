#pragma once
// The backend of tests and headless runs: nothing is heard, every start is recorded (clip name,
// volume, pitch, loop, time), and a voice counts as playing for the clip's length at its pitch, or
// until stopped when it loops. The record keeps the latest MAX_RECORDS starts, so that long
// headless runs stay small; TotalStarts counts them all.

#include <deque>
#include <string>
#include <unordered_map>

#include "platform/audio/AudioBackend.h"

namespace sw::platform {

struct PlayRecord {
    std::string clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    double time = 0;  // unscaled seconds
};

class NullAudioBackend final : public AudioBackend {
  public:
    static constexpr std::size_t MAX_RECORDS = 4096;

    [[nodiscard]] std::string_view Name() const override { return "null"; }
    std::uint32_t Start(const AudioClip& clip, const VoiceSettings& settings, double now) override;
    void Stop(std::uint32_t voice) override { endTimes_.erase(voice); }
    [[nodiscard]] bool IsPlaying(std::uint32_t voice, double now) const override;
    void Update(double now) override;

    // Oldest first.
    [[nodiscard]] const std::deque<PlayRecord>& Played() const { return played_; }
    [[nodiscard]] std::size_t TotalStarts() const { return totalStarts_; }
    // Voices sounding at `now`.
    [[nodiscard]] std::size_t VoicesPlaying(double now) const;
    void ClearRecord() { played_.clear(); }

  private:
    std::deque<PlayRecord> played_;
    std::size_t totalStarts_ = 0;
    std::unordered_map<std::uint32_t, double> endTimes_;  // voices that may still sound
    std::uint32_t nextVoice_ = 1;
};

}  // namespace sw::platform
