#pragma once
// A ragdoll held still until something hits it: Freeze locks every listed part's rigid body on all
// axes, UnFreeze lets every part go. The parts (RagdollComponent) come from the scene; before the
// first frame each learns which body it belongs to, so that a hit on one part frees them all.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::lib {

class RagdollComponent;

class RagdollBody : public platform::Behaviour {
  public:
    std::vector<platform::Ref<RagdollComponent>> components;

    // The constraints the parts had before are not kept: UnFreeze frees every axis.
    void Freeze();
    void UnFreeze();

    static void Reflect(platform::TypeBuilder<RagdollBody>& t);

  protected:
    void Start() override;
};

}  // namespace sw::lib
