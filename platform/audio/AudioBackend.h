#pragma once
// What the audio service needs of a sound output: start a clip on a voice of its own (so that
// sounds overlap), stop it, and tell whether it still sounds. Volume and pitch are fixed when a
// voice starts. `now` is the world's unscaled time in seconds, so that backends without a device
// can tell when a sound is over.
//
// A new backend implements these four and joins through AudioService::UseDevice's factory.

#include <cstdint>
#include <string_view>

namespace sw::platform {

class AudioClip;

struct VoiceSettings {
    float volume = 1;  // gain, 0 = silent
    float pitch = 1;   // playback speed; 2 plays an octave up in half the time
    bool loop = false;
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    [[nodiscard]] virtual std::string_view Name() const = 0;
    // Starts the clip and returns its voice (never 0), or 0 when it cannot sound.
    virtual std::uint32_t Start(const AudioClip& clip, const VoiceSettings& settings, double now) = 0;
    // Unknown or finished voices are ignored.
    virtual void Stop(std::uint32_t voice) = 0;
    [[nodiscard]] virtual bool IsPlaying(std::uint32_t voice, double now) const = 0;
    // Once a frame: lets go of finished voices and of what dead clips held.
    virtual void Update(double /*now*/) {}
};

}  // namespace sw::platform
