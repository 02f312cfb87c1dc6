#pragma once
// The world's sound output. It starts on the null backend (silent, recording every start), so
// tests and headless runs never open a device; the windowed game calls UseDevice() to switch to
// the sound device, and a machine without one stays on the null backend with one log line.
//
// Voices are handed out as AudioVoice values that name the backend they came from, so a voice of
// a backend since replaced reads as finished instead of naming another backend's sound.

#include <functional>
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/core/World.h"

namespace sw::platform {

class NullAudioBackend;

struct AudioVoice {
    std::uint32_t id = 0;  // 0: nothing playing
    std::uint32_t backend = 0;
    [[nodiscard]] bool IsSet() const { return id != 0; }
};

class AudioService final : public Service {
  public:
    // Makes a backend, or returns null with the reason in `whyNot`.
    using BackendFactory = std::function<std::unique_ptr<AudioBackend>(std::string& whyNot)>;

    // Pitch is kept inside this range (the device needs a positive pitch).
    static constexpr float MIN_PITCH = 0.01f;
    static constexpr float MAX_PITCH = 8.0f;

    // The world's audio service, made on first use.
    [[nodiscard]] static AudioService& Of(World& world);

    explicit AudioService(World& world);
    ~AudioService() override;
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;

    // Switches to the sound device (OpenAL), or to what `factory` makes. When that fails the
    // service logs one line and goes on with the null backend. True when the new backend is in use.
    bool UseDevice();
    bool UseDevice(const BackendFactory& factory);

    [[nodiscard]] AudioBackend& Backend() const { return *backend_; }
    // The null backend's record while it is the backend in use, else null.
    [[nodiscard]] NullAudioBackend* Recorder() const;

    // Volume is clamped to 0 or more and pitch into MIN_PITCH..MAX_PITCH.
    [[nodiscard]] AudioVoice Start(const AudioClip& clip, const VoiceSettings& settings);
    void Stop(AudioVoice voice);
    [[nodiscard]] bool IsPlaying(AudioVoice voice) const;

  private:
    void Replace(std::unique_ptr<AudioBackend> backend);
    [[nodiscard]] double Now() const;

    World& world_;
    std::unique_ptr<AudioBackend> backend_;
    std::uint32_t generation_ = 1;
    World::HookId hook_ = 0;
};

}  // namespace sw::platform
