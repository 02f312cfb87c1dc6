#include "lib/feedback/AudioNode.h"

#include "platform/core/SceneObject.h"

namespace sw::lib {

void AudioNode::Start() {
    FindNeighbours();
}

void AudioNode::Play() {
    // A node made and played within one frame has not started yet, so it looks again here. A node
    // set up without its neighbours stays silent rather than failing.
    if (!FindNeighbours()) {
        missingNeighbours_.Error("AudioNode on '{}' needs an AudioSource and a RisingPitch on its object",
                                 GetSceneObject().GetName());
        return;
    }
    audioSource->pitch = pitchCom->newPitch();
    audioSource->PlayOneShot(audioClip.Get());
}

bool AudioNode::FindNeighbours() {
    const platform::SceneObject& object = GetSceneObject();
    if (!audioSource.IsAlive()) audioSource = object.GetComponent<platform::AudioSource>();
    if (!pitchCom.IsAlive()) pitchCom = object.GetComponent<RisingPitch>();
    return audioSource.IsAlive() && pitchCom.IsAlive();
}

}  // namespace sw::lib
