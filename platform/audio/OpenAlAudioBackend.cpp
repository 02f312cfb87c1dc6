#include "platform/audio/OpenAlAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#if defined(__unix__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "platform/audio/AudioClip.h"

namespace sw::platform {

namespace {

std::uint64_t KeyOf(const AudioClip& clip) {
    const ObjectId id = clip.GetObjectId();
    return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}

// While the device is probed, the sound libraries underneath OpenAL (ALSA above all) write their
// own complaints straight to the standard error stream, several lines for one missing sound card.
// The caller says in one line what it means for the game, so those lines are held back, unless
// the user asked for OpenAL's log (ALSOFT_LOGLEVEL set): then everything is shown.
class QuietProbe {
  public:
    QuietProbe() {
        // Read once, before the first probe sets it: later probes (the sound toggled on again)
        // are as quiet as the first.
        static const bool userAskedForTheLog = std::getenv("ALSOFT_LOGLEVEL") != nullptr;
        if (userAskedForTheLog) return;
#if defined(__unix__)
        setenv("ALSOFT_LOGLEVEL", "0", 0);
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ < 0 || sink < 0 || dup2(sink, STDERR_FILENO) < 0) Restore();
        if (sink >= 0) close(sink);
#endif
    }
    ~QuietProbe() {
        Restore();
    }
    QuietProbe(const QuietProbe&) = delete;
    QuietProbe& operator=(const QuietProbe&) = delete;

  private:
    void Restore() {
#if defined(__unix__)
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        saved_ = -1;
#endif
    }
    int saved_ = -1;
};

}  // namespace

struct OpenAlAudioBackend::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;

    struct Buffer {
        ALuint name = 0;
        Ref<AudioClip> clip;  // the buffer goes once this reads dead
    };
    std::unordered_map<std::uint64_t, Buffer> buffers;

    struct Voice {
        ALuint source = 0;
        std::uint32_t id = 0;  // 0 while free
        ALuint buffer = 0;
    };
    std::vector<Voice> voices;
    std::uint32_t nextId = 1;

    ~Impl() {
        if (context) {
            for (Voice& voice : voices) {
                alSourceStop(voice.source);
                alSourcei(voice.source, AL_BUFFER, 0);
                alDeleteSources(1, &voice.source);
            }
            for (auto& [key, buffer] : buffers)
                alDeleteBuffers(1, &buffer.name);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }

    [[nodiscard]] bool Sounding(const Voice& voice) const {
        ALint state = AL_STOPPED;
        alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }

    void Release(Voice& voice) {
        alSourceStop(voice.source);
        alSourcei(voice.source, AL_BUFFER, 0);
        voice.id = 0;
        voice.buffer = 0;
    }

    // The clip's buffer, made on first use; 0 when OpenAL refuses it.
    ALuint BufferFor(const AudioClip& clip) {
        const std::uint64_t key = KeyOf(clip);
        if (auto it = buffers.find(key); it != buffers.end()) return it->second.name;
        const PcmData& pcm = clip.Pcm();
        alGetError();
        ALuint name = 0;
        alGenBuffers(1, &name);
        alBufferData(name, pcm.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.samples.data(),
                     static_cast<ALsizei>(pcm.samples.size() * sizeof(std::int16_t)), pcm.sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &name);
            return 0;
        }
        buffers[key] = {name, Ref<AudioClip>(const_cast<AudioClip*>(&clip))};
        return name;
    }

    // A free voice, making a new source while the pool has room; null when every voice sounds.
    Voice* FreeVoice() {
        for (Voice& voice : voices) {
            if (voice.id == 0) return &voice;
            if (!Sounding(voice)) {
                Release(voice);
                return &voice;
            }
        }
        if (static_cast<int>(voices.size()) >= MAX_VOICES) return nullptr;
        alGetError();
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) return nullptr;
        // Flat sound: the source sits on the listener.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0, 0, 0);
        voices.push_back({source, 0, 0});
        return &voices.back();
    }

    [[nodiscard]] Voice* Find(std::uint32_t id) {
        if (id == 0) return nullptr;
        for (Voice& voice : voices) {
            if (voice.id == id) return &voice;
        }
        return nullptr;
    }
    [[nodiscard]] const Voice* Find(std::uint32_t id) const { return const_cast<Impl*>(this)->Find(id); }
};

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Open(std::string& whyNot) {
    auto impl = std::make_unique<Impl>();
    const QuietProbe quiet;
    impl->device = alcOpenDevice(nullptr);
    if (!impl->device) {
        whyNot = "no sound device";
        return nullptr;
    }
    impl->context = alcCreateContext(impl->device, nullptr);
    if (!impl->context || alcMakeContextCurrent(impl->context) != ALC_TRUE) {
        whyNot = "the sound device refused a context";
        return nullptr;
    }
    return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(std::move(impl)));
}

OpenAlAudioBackend::OpenAlAudioBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

OpenAlAudioBackend::~OpenAlAudioBackend() = default;

std::uint32_t OpenAlAudioBackend::Start(const AudioClip& clip, const VoiceSettings& settings,
                                        double /*now*/) {
    if (clip.IsEmpty()) return 0;
    const ALuint buffer = impl_->BufferFor(clip);
    if (buffer == 0) return 0;
    Impl::Voice* voice = impl_->FreeVoice();
    if (!voice) return 0;
    alSourcei(voice->source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(voice->source, AL_GAIN, settings.volume);
    alSourcef(voice->source, AL_PITCH, settings.pitch);
    alSourcei(voice->source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(voice->source);
    voice->id = impl_->nextId++;
    if (impl_->nextId == 0) impl_->nextId = 1;
    voice->buffer = buffer;
    return voice->id;
}

void OpenAlAudioBackend::Stop(std::uint32_t voice) {
    if (Impl::Voice* found = impl_->Find(voice)) impl_->Release(*found);
}

bool OpenAlAudioBackend::IsPlaying(std::uint32_t voice, double /*now*/) const {
    const Impl::Voice* found = impl_->Find(voice);
    return found && impl_->Sounding(*found);
}

void OpenAlAudioBackend::Update(double /*now*/) {
    for (Impl::Voice& voice : impl_->voices) {
        if (voice.id != 0 && !impl_->Sounding(voice)) impl_->Release(voice);
    }
    // A dead clip's buffer goes once no voice plays it (OpenAL holds its own copy of the samples,
    // so a sound outlives its clip).
    for (auto it = impl_->buffers.begin(); it != impl_->buffers.end();) {
        const ALuint name = it->second.name;
        const bool inUse = std::any_of(impl_->voices.begin(), impl_->voices.end(),
                                       [name](const Impl::Voice& voice) { return voice.buffer == name; });
        if (it->second.clip.IsAlive() || inUse) {
            ++it;
            continue;
        }
        alDeleteBuffers(1, &name);
        it = impl_->buffers.erase(it);
    }
}

}  // namespace sw::platform
