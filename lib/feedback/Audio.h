#pragma once
// The fire-and-forget sound player: one audio source on a self-made object ("~Audio") that plays
// every clip handed to it as a one-shot, so sounds started together overlap instead of cutting
// each other off. Nothing places it in a scene; the first Play makes it.
//
//   Audio::Play(coinClip);   // or GameUtil::Play(coinClip)

#include "lib/util/SceneSingleton.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"

namespace sw::lib {

class Audio : public SceneSingleton<Audio> {
  public:
    platform::Ref<platform::AudioSource> source;

    // Plays the clip once on the singleton's source and returns that source; a null clip plays
    // nothing and still returns it.
    static platform::AudioSource& Play(const platform::AudioClip* _clip);
    static platform::AudioSource& Play(const platform::AudioClip& _clip) { return Play(&_clip); }

  protected:
    void ComponentInit() override;

  private:
    // The source, added again if someone removed it since.
    platform::AudioSource& Source();
};

}  // namespace sw::lib
