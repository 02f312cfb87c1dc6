#pragma once
// A text placed in a level by its designer (a sign, a caption). No game code drives it; it is
// here so that scenes and tools can set its text through one operation.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/render/WorldText.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::game {

class SceneLabel : public platform::Behaviour {
  public:
    platform::Ref<platform::WorldText> mainLabel;

    void SetString(const std::string& str) {
        if (platform::WorldText* label = mainLabel.Get()) label->text = str;
    }

    static void Reflect(platform::TypeBuilder<SceneLabel>& t) {
        t.Field("mainLabel", &SceneLabel::mainLabel);
    }
};

}  // namespace sw::game
