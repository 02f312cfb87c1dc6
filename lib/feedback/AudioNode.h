#pragma once
// Plays one configured clip through the audio source beside it, at the pitch the RisingPitch
// beside it hands out, so that a burst of the same sound climbs. Each Play is a one-shot: plays
// overlap and the source keeps its other settings.

#include "lib/feedback/RisingPitch.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/LogOnce.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::lib {

class AudioNode : public platform::Behaviour {
  public:
    platform::Ref<platform::AudioClip> audioClip;
    platform::Ref<platform::AudioSource> audioSource;  // on the same object, found at the start
    platform::Ref<RisingPitch> pitchCom;               // on the same object, found at the start

    void Play();

    static void Reflect(platform::TypeBuilder<AudioNode>& t) { t.Field("audioClip", &AudioNode::audioClip); }

  protected:
    void Start() override;

  private:
    // Fills in the neighbours not yet found; true when both are there.
    bool FindNeighbours();

    platform::LogOnce missingNeighbours_;  // one log line per node, not one per play
};

}  // namespace sw::lib
