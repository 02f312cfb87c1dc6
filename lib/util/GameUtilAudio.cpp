// GameUtil: sound.

#include "lib/feedback/Audio.h"
#include "lib/util/GameUtil.h"

namespace sw::lib {

// Forwards to Audio::Play and returns the same source, for further set-up.
platform::AudioSource& GameUtil::Play(const platform::AudioClip* _audioClip) {
    return Audio::Play(_audioClip);
}

}  // namespace sw::lib
