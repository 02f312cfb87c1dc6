#pragma once
// Plays clips from its scene object. Play() sounds the source's own clip (restarting it, looping
// when `loop` is set); PlayOneShot() sounds any clip on a voice of its own, so one-shots overlap
// each other and the clip. Volume and pitch are read when a sound starts: changing them later
// leaves sounds already playing as they are. A source that is disabled, or whose object is
// inactive, plays nothing; disabling or destroying it stops what it plays.

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::platform {

class AudioSource : public Behaviour {
  public:
    Ref<AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;

    // The source's clip from its start; a missing clip plays nothing.
    void Play();
    // `oneShotClip` once at volume × volumeScale and the source's pitch, overlapping whatever
    // plays; a null clip plays nothing.
    void PlayOneShot(const AudioClip* oneShotClip, float volumeScale = 1);
    void PlayOneShot(const AudioClip& oneShotClip, float volumeScale = 1) {
        PlayOneShot(&oneShotClip, volumeScale);
    }
    // Stops the clip and every one-shot.
    void Stop();
    // True while the clip or any one-shot still sounds.
    [[nodiscard]] bool IsPlaying() const;

    static void Reflect(TypeBuilder<AudioSource>& t) {
        t.Field("clip", &AudioSource::clip)
            .Field("volume", &AudioSource::volume)
            .Field("pitch", &AudioSource::pitch)
            .Field("loop", &AudioSource::loop);
    }

  protected:
    void OnDisable() override { Stop(); }

  private:
    AudioVoice main_;
    std::vector<AudioVoice> oneShots_;  // finished ones are dropped at the next one-shot
};

}  // namespace sw::platform
