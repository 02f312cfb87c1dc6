#pragma once
// A text drawn in the world at its transform (labels over facilities, floating numbers). The text
// may hold inline icon markup that the renderer understands (IconSet.h).
//
// `facing` Camera turns it to face the camera, upright on the screen; Ground lays it flat on the
// ground under its anchor, reading from the camera's side (words painted on a floor marker).
// `drawOnTop` draws it over the world's solids: a label that must stay readable where a building
// or a carried stack stands between it and the camera. A plate (`plateColor` with alpha above 0)
// is a rounded panel behind the text, `platePadding` line heights wider than it on every side.

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/render/TextAlignment.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::platform {

enum class TextFacing : std::uint8_t { Camera, Ground };

template <>
struct EnumNames<TextFacing> {
    static constexpr std::pair<TextFacing, std::string_view> values[] = {{TextFacing::Camera, "Camera"},
                                                                         {TextFacing::Ground, "Ground"}};
};

class WorldText : public Component {
  public:
    std::string text;
    Color color{1, 1, 1, 1};
    // Height of a line in world units.
    float fontSize = 1;
    TextAlignment alignment = TextAlignment::Center;
    int sortingOrder = 0;
    TextFacing facing = TextFacing::Camera;
    bool drawOnTop = false;
    Color plateColor{0, 0, 0, 0};
    float platePadding = 0.25f;

    static void Reflect(TypeBuilder<WorldText>& t) {
        t.Field("text", &WorldText::text)
            .Field("color", &WorldText::color)
            .Field("fontSize", &WorldText::fontSize)
            .Field("alignment", &WorldText::alignment)
            .Field("sortingOrder", &WorldText::sortingOrder)
            .Field("facing", &WorldText::facing)
            .Field("drawOnTop", &WorldText::drawOnTop)
            .Field("plateColor", &WorldText::plateColor)
            .Field("platePadding", &WorldText::platePadding);
    }
};

}  // namespace sw::platform
