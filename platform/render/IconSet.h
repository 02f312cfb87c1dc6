#pragma once
// The pictures that texts show inline: a text that holds <sprite=coin> draws the icon "coin" in
// the place of one glyph, a line high. Each icon is a few drawn shapes (circles, rounded
// rectangles, polygons), so it stays sharp at any size, on a bubble in the world and in the HUD
// alike.
//
// The set is one JSON document (the assets' icons.json):
//
//   {"icons": {"coin": [{"shape": "Circle", "size": [0.9, 0.9], "color": "#ffd23f",
//                        "outlineWidth": 0.05, "outlineColor": "#b07d0a"}, ...], ...}}
//
// A part's lengths are in line heights: `at` is its centre from the icon's centre (y up), `size`
// its width and height; the other members are those of a shape image. Parts are drawn in order,
// later ones on top.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/FieldCodec.h"
#include "platform/scene/Result.h"
#include "platform/ui/ShapeLook.h"

namespace sw::platform {

struct IconPart {
    Vec2 at{0, 0};
    Vec2 size{1, 1};
    ShapeLook look;
};

class IconSet {
  public:
    // The document's icons, or the first fault with the icon's name and the part's index.
    [[nodiscard]] static Result<IconSet> Parse(const Json& document);
    [[nodiscard]] static Result<IconSet> Load(const std::filesystem::path& file);

    // The parts of the icon `name`; null when the set has no such icon.
    [[nodiscard]] const std::vector<IconPart>* Find(std::string_view name) const;
    [[nodiscard]] bool Empty() const { return icons_.empty(); }
    [[nodiscard]] std::vector<std::string> Names() const;

  private:
    std::map<std::string, std::vector<IconPart>, std::less<>> icons_;
};

// The icon names that inline markup in `text` asks for, in order (<sprite=NAME>, the name may be
// quoted).
[[nodiscard]] std::vector<std::string> InlineIconNames(std::string_view text);

}  // namespace sw::platform
