#pragma once
// A name tag on the screen: the copy of the label template that SceneLabelManager gives each
// SceneLabelAgent. (The game has a SceneLabel of its own for texts placed in a level.)

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIText.h"

namespace sw::lib {

class SceneLabel : public platform::Behaviour {
  public:
    platform::Ref<platform::UIText> mainLabel;

    void SetString(const std::string& str) {
        if (platform::UIText* text = mainLabel.Get()) text->text = str;
    }

    static void Reflect(platform::TypeBuilder<SceneLabel>& t) {
        t.Field("mainLabel", &SceneLabel::mainLabel);
    }
};

}  // namespace sw::lib
