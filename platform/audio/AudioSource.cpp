/*
 * Turns a scene object's play and stop calls into voices of the world's AudioService. The source's
 * own clip has a single handle, replaced at each Play, while one-shots gather in a list that Stop
 * and IsPlaying also walk.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

namespace sw::platform {

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) return;
    AudioService& audio = AudioService::Of(GetWorld());
    // The old voice stops before the clip is looked up, so Play with a missing clip still silences
    // it.
    audio.Stop(main_);
    main_ = {};
    if (const AudioClip* own = clip.Get()) main_ = audio.Start(*own, {volume, pitch, loop});
}

void AudioSource::PlayOneShot(const AudioClip* oneShotClip, float volumeScale) {
    if (!oneShotClip || !IsActiveAndEnabled()) return;
    AudioService& audio = AudioService::Of(GetWorld());
    std::erase_if(oneShots_, [&audio](AudioVoice voice) { return !audio.IsPlaying(voice); });
    const AudioVoice voice = audio.Start(*oneShotClip, {volume * volumeScale, pitch, false});
    if (voice.IsSet()) oneShots_.push_back(voice);
}

void AudioSource::Stop() {
    // Looks the service up without creating it: if there is none, no sound was started and only
    // the handles need clearing.
    AudioService* audio = GetWorld().FindService<AudioService>();
    if (audio) {
        audio->Stop(main_);
        for (AudioVoice voice : oneShots_)
            audio->Stop(voice);
    }
    main_ = {};
    oneShots_.clear();
}

bool AudioSource::IsPlaying() const {
    const AudioService* audio = GetWorld().FindService<AudioService>();
    if (!audio) return false;
    return audio->IsPlaying(main_) ||
           std::any_of(oneShots_.begin(), oneShots_.end(),
                       [audio](AudioVoice voice) { return audio->IsPlaying(voice); });
}

}  // namespace sw::platform
