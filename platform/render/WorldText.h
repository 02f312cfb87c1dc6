#pragma once
// A text drawn in the world at its transform (labels over facilities, floating numbers), facing
// the transform's forward. The text may hold inline icon markup that the renderer understands.

#include <string>

#include "platform/core/Component.h"
#include "platform/render/TextAlignment.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::platform {

class WorldText : public Component {
  public:
    std::string text;
    Color color{1, 1, 1, 1};
    // Height of a line in world units.
    float fontSize = 1;
    TextAlignment alignment = TextAlignment::Center;
    int sortingOrder = 0;

    static void Reflect(TypeBuilder<WorldText>& t) {
        t.Field("text", &WorldText::text)
            .Field("color", &WorldText::color)
            .Field("fontSize", &WorldText::fontSize)
            .Field("alignment", &WorldText::alignment)
            .Field("sortingOrder", &WorldText::sortingOrder);
    }
};

}  // namespace sw::platform
