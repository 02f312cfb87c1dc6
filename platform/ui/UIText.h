#pragma once
// A user-interface text: a graphic that shows a string (which may hold inline icon markup).

#include <string>

#include "platform/render/TextAlignment.h"
#include "platform/ui/UIGraphic.h"

namespace sw::platform {

class UIText : public UIGraphic {
  public:
    std::string text;
    // Line height in pixels of the reference screen.
    float fontSize = 36;
    TextAlignment alignment = TextAlignment::Center;

    static void Reflect(TypeBuilder<UIText>& t) {
        t.Base<UIGraphic>()
            .Field("text", &UIText::text)
            .Field("fontSize", &UIText::fontSize)
            .Field("alignment", &UIText::alignment);
    }
};

}  // namespace sw::platform
