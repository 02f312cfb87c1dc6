/*
 * Routes sounds to whichever backend is in use and keeps voice handles valid across a change of
 * backend. Each successful start pairs the backend's id with the current generation; Stop and
 * IsPlaying compare that generation before they pass the id on. A hook in the Render phase gives
 * the backend its regular update.
 */
#include "platform/audio/AudioService.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/OpenAlAudioBackend.h"
#include "platform/core/Log.h"

namespace sw::platform {

AudioService& AudioService::Of(World& world) {
    if (AudioService* existing = world.FindService<AudioService>()) return *existing;
    return world.AddService(std::make_unique<AudioService>(world));
}

AudioService::AudioService(World& world) : world_(world), backend_(std::make_unique<NullAudioBackend>()) {
    // Late in the frame, after the frame's sounds have started.
    hook_ = world.AddPhaseHook(FramePhase::Render, [this] { backend_->Update(Now()); });
}

AudioService::~AudioService() {
    // The hook's callback captures this service, so it must be gone before the service is.
    world_.RemovePhaseHook(hook_);
}

double AudioService::Now() const {
    return world_.GetTime().unscaledTime;
}

bool AudioService::UseDevice() {
    return UseDevice([](std::string& whyNot) -> std::unique_ptr<AudioBackend> {
        return OpenAlAudioBackend::Open(whyNot);
    });
}

bool AudioService::UseDevice(const BackendFactory& factory) {
    std::string whyNot;
    std::unique_ptr<AudioBackend> backend = factory ? factory(whyNot) : nullptr;
    if (!backend) {
        LogInfo("audio: {}; sound is off (null backend)", whyNot.empty() ? "no backend" : whyNot);
        // A null backend already in use stays, along with its record and voices; only another
        // backend is replaced here.
        if (!Recorder()) Replace(std::make_unique<NullAudioBackend>());
        return false;
    }
    Replace(std::move(backend));
    return true;
}

void AudioService::Replace(std::unique_ptr<AudioBackend> backend) {
    backend_ = std::move(backend);
    // Both backends number their voices from 1, so without a new generation an old handle with id
    // 3 could stop the new backend's voice 3.
    ++generation_;
}

NullAudioBackend* AudioService::Recorder() const {
    return dynamic_cast<NullAudioBackend*>(backend_.get());
}

AudioVoice AudioService::Start(const AudioClip& clip, const VoiceSettings& settings) {
    VoiceSettings safe = settings;
    safe.volume = std::isnan(settings.volume) ? 0.0f : std::max(0.0f, settings.volume);
    // NaN passes through std::clamp unchanged, so it is tested first. A pitch of 20 becomes 8, and
    // 0 becomes 0.01.
    safe.pitch = std::isnan(settings.pitch) ? 1.0f : std::clamp(settings.pitch, MIN_PITCH, MAX_PITCH);
    const std::uint32_t id = backend_->Start(clip, safe, Now());
    return id == 0 ? AudioVoice{} : AudioVoice{id, generation_};
}

void AudioService::Stop(AudioVoice voice) {
    if (voice.IsSet() && voice.backend == generation_) backend_->Stop(voice.id);
}

bool AudioService::IsPlaying(AudioVoice voice) const {
    return voice.IsSet() && voice.backend == generation_ && backend_->IsPlaying(voice.id, Now());
}

}  // namespace sw::platform
