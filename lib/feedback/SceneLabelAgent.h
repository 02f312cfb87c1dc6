#pragma once
// Puts a name tag over its scene object: while it is enabled the scene's SceneLabelManager keeps
// a copy of its label template at this object's spot on the screen, showing `text`.
//
// An agent enabled while the scene has no manager gets no tag until it is next enabled.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::lib {

class SceneLabel;

class SceneLabelAgent : public platform::Behaviour {
  public:
    std::string text;
    // Its tag, made by the manager; none before it registered, or after the tag went.
    platform::Ref<SceneLabel> label;

    // Takes `labelInput` as its tag and writes `text` on it.
    void SetLabel(SceneLabel& labelInput);

    static void Reflect(platform::TypeBuilder<SceneLabelAgent>& t) {
        t.Field("text", &SceneLabelAgent::text);
    }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace sw::lib
