/*
 * Sends each clip to a single shared source, made with the component.
 */
#include "lib/feedback/Audio.h"

namespace sw::lib {

using platform::AudioSource;

void Audio::ComponentInit() {
    source = GetSceneObject().AddComponent<AudioSource>();
}

AudioSource& Audio::Play(const platform::AudioClip* _clip) {
    AudioSource& player = instance().Source();
    player.PlayOneShot(_clip);
    return player;
}

AudioSource& Audio::Source() {
    // Reuses a source already on the object before adding another one.
    if (!source.IsAlive()) source = GameUtil::GetOrAddComponent<AudioSource>(GetSceneObject());
    return *source;
}

}  // namespace sw::lib
