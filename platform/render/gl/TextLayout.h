#pragma once
// Lays a text out in lines of glyphs, in units of one line height, ready to be scaled to a world
// text's font size or a user-interface text's pixels.
//
// The block is centred vertically on y = 0 (lines run downward); horizontally each line starts at
// x = 0 (Left), is centred on it (Center) or ends at it (Right). "\n" breaks lines. An icon written
// inline as <sprite=NAME> (the catalogue's icon texts) takes the place of one glyph: a square cell
// of the line's height, centred a little above the line's middle so that it sits level with the
// digits beside it. The renderer draws the icon of that name there (IconSet.h), or a round token
// whose colour follows the name when there is none. Other markup is shown as written.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/TextAlignment.h"
#include "platform/render/gl/GlyphAtlas.h"

namespace sw::platform::gl {

struct LaidGlyph {
    Vec2 min{0, 0};  // bottom-left, line-height units
    Vec2 max{0, 0};
    Vec2 uvMin{0, 0};  // atlas uv of the top-left
    Vec2 uvMax{0, 0};  // and of the bottom-right
    bool icon = false;
    std::string iconName;
    Color iconColor{1, 1, 1, 1};
};

// An icon's cell: its width (the pen moves on by this much) and how far its centre lies below
// the line's top, in line heights.
inline constexpr float ICON_ADVANCE = 1.1f;
inline constexpr float ICON_CENTRE_DROP = 0.46f;

struct TextBlock {
    std::vector<LaidGlyph> glyphs;
    Vec2 size{0, 0};  // widest line by line count, in line heights
};

[[nodiscard]] TextBlock LayOutText(GlyphAtlas& atlas, std::string_view text, TextAlignment alignment);

// The code points of UTF-8 text; a malformed byte reads as U+FFFD.
[[nodiscard]] std::u32string DecodeUtf8(std::string_view text);

// The colour of an inline icon by its name: the coin gold, the sugar white, others from the name.
[[nodiscard]] Color IconColor(std::string_view name);

}  // namespace sw::platform::gl
