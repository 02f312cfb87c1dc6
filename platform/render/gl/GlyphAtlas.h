#pragma once
// The glyphs of one font, rasterised on first use (SDL2_ttf) into a single-channel atlas that the
// renderer uploads as a texture. The atlas is CPU memory: laying out text needs no GL context.
//
// The default font is DejaVu Sans from Debian's fonts-dejavu-core; SW_FONT names another file.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Result.h"

namespace sw::platform::gl {

struct Glyph {
    // The glyph's cell in the atlas (uv, v down) and its size in atlas pixels; the cell spans the
    // font's full line height, its top at the line's top.
    Vec2 uvMin{0, 0};
    Vec2 uvMax{0, 0};
    Vec2 size{0, 0};
    float advance = 0;   // atlas pixels
    bool drawn = false;  // false for blanks and glyphs the font (or a full atlas) cannot give
};

class GlyphAtlas {
  public:
    static constexpr int ATLAS_SIZE = 1024;

    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The font in SW_FONT, else the first system DejaVu Sans found; empty when there is none.
    [[nodiscard]] static std::filesystem::path DefaultFontPath();
    [[nodiscard]] static Result<std::unique_ptr<GlyphAtlas>> Open(const std::filesystem::path& font,
                                                                  int pixelHeight = 48);

    // The glyph of a code point (rasterised now if it is new).
    const Glyph& Get(char32_t codePoint);
    // The height of a line in atlas pixels.
    [[nodiscard]] float LineHeight() const { return lineHeight_; }

    // R8 pixels, ATLAS_SIZE square, rows from the top.
    [[nodiscard]] const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    // Whether glyphs were added since the last MarkUploaded.
    [[nodiscard]] bool Changed() const { return changed_; }
    void MarkUploaded() { changed_ = false; }

  private:
    GlyphAtlas() = default;
    Glyph Rasterise(char32_t codePoint);

    void* font_ = nullptr;  // TTF_Font
    float lineHeight_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    // Shelf packing: glyphs fill a row left to right, then the next row starts below.
    int penX_ = 1;
    int penY_ = 1;
    bool full_ = false;
    bool changed_ = false;
};

}  // namespace sw::platform::gl
