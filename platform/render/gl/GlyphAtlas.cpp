/*
 * Finds and opens a font, then fills a square coverage bitmap with its characters as they are
 * asked for. Get looks in the map first and calls Rasterise on a miss; that measures the
 * character, renders it, copies its alpha to the pen position and moves the pen on. New pixels
 * raise changed_, which stays up until MarkUploaded. Space in the bitmap is never given back.
 */
#include "platform/render/gl/GlyphAtlas.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdlib>

#include "platform/core/Log.h"

namespace sw::platform::gl {
namespace {

TTF_Font* AsFont(void* font) {
    return static_cast<TTF_Font*>(font);
}

// UTF-8 of one code point, for SDL2_ttf's text calls.
std::string Utf8(char32_t cp) {
    // The lead byte holds the top bits and each later byte six more. U+00E9 gives C3 A9, and
    // U+20AC gives E2 82 AC.
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

}  // namespace

std::filesystem::path GlyphAtlas::DefaultFontPath() {
    // SW_FONT is returned without a look at the disk, so a wrong path shows up as an error from
    // Open rather than falling through to the system fonts.
    if (const char* chosen = std::getenv("SW_FONT"); chosen && *chosen) return chosen;
    for (const char* candidate :
         {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/dejavu/DejaVuSans.ttf",
          "/usr/share/fonts/TTF/DejaVuSans.ttf"}) {
        // The overload with an error code does not throw on an unreadable directory; the candidate
        // is just passed over.
        std::error_code ignored;
        if (std::filesystem::exists(candidate, ignored)) return candidate;
    }
    return {};
}

Result<std::unique_ptr<GlyphAtlas>> GlyphAtlas::Open(const std::filesystem::path& font, int pixelHeight) {
    if (font.empty()) return Error{"no font found (install fonts-dejavu-core or set SW_FONT)"};
    // Started once and kept, like SDL's video.
    static const bool ttfReady = TTF_Init() == 0;
    if (!ttfReady) return Error{std::string("cannot start SDL2_ttf: ") + TTF_GetError()};
    TTF_Font* opened = TTF_OpenFont(font.c_str(), pixelHeight);
    if (!opened) return Error{font.string() + ": cannot open the font: " + TTF_GetError()};
    std::unique_ptr<GlyphAtlas> atlas(new GlyphAtlas());
    // From here the atlas owns the font and its destructor closes it.
    atlas->font_ = opened;
    atlas->lineHeight_ = static_cast<float>(TTF_FontHeight(opened));
    atlas->pixels_.assign(static_cast<std::size_t>(ATLAS_SIZE) * ATLAS_SIZE, 0);
    return atlas;
}

GlyphAtlas::~GlyphAtlas() {
    if (font_) TTF_CloseFont(AsFont(font_));
}

const Glyph& GlyphAtlas::Get(char32_t codePoint) {
    auto it = glyphs_.find(codePoint);
    // Blanks and failures are stored too, so each code point is tried once. References handed out
    // stay valid, since unordered_map does not move its elements when it grows.
    if (it == glyphs_.end()) it = glyphs_.emplace(codePoint, Rasterise(codePoint)).first;
    return it->second;
}

Glyph GlyphAtlas::Rasterise(char32_t codePoint) {
    Glyph glyph;
    TTF_Font* font = AsFont(font_);
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, static_cast<Uint32>(codePoint), &minX, &maxX, &minY, &maxY, &advance) != 0) {
        // Not in the font: a blank of half a line, so the text keeps its shape.
        glyph.advance = lineHeight_ * 0.5f;
        return glyph;
    }
    glyph.advance = static_cast<float>(advance);
    // Only the advance matters for these, so they take no room in the atlas.
    if (codePoint == U' ' || codePoint == U'\t' || maxX <= minX) return glyph;

    const std::string text = Utf8(codePoint);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return glyph;
    // A known layout puts alpha in the top byte of each pixel, which the copy below relies on. The
    // text is rendered white, so alpha alone carries its shape.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return glyph;

    const int w = surface->w;
    const int h = surface->h;
    // With the pen at 990, a glyph 40 wide would need 1031 of the 1024 columns, so it starts a new
    // row at column 1.
    if (penX_ + w + 1 > ATLAS_SIZE) {
        penX_ = 1;
        penY_ += static_cast<int>(lineHeight_) + 2;
    }
    // The first test catches a glyph too wide even for an empty row. full_ only keeps the warning
    // from repeating; the glyph returned keeps its advance, so the text after it stays in place.
    if (w + 2 > ATLAS_SIZE || penY_ + h + 1 > ATLAS_SIZE) {
        if (!full_) LogWarning("glyph atlas: full, further characters are not drawn");
        full_ = true;
        SDL_FreeSurface(surface);
        return glyph;
    }
    SDL_LockSurface(surface);
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by pitch, in bytes, because a surface may pad them beyond w pixels.
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < w; ++x) {
            pixels_[static_cast<std::size_t>(penY_ + y) * ATLAS_SIZE + static_cast<std::size_t>(penX_ + x)] =
                static_cast<std::uint8_t>(row[x] >> 24);
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);

    const float size = static_cast<float>(ATLAS_SIZE);
    glyph.uvMin = {static_cast<float>(penX_) / size, static_cast<float>(penY_) / size};
    glyph.uvMax = {static_cast<float>(penX_ + w) / size, static_cast<float>(penY_ + h) / size};
    glyph.size = {static_cast<float>(w), static_cast<float>(h)};
    glyph.drawn = true;
    // Two blank columns separate neighbours: a glyph 30 wide at column 1 fills 1 to 30, and the
    // next begins at 33. This keeps sampling at a cell's edge off the glyph beside it.
    penX_ += w + 2;
    changed_ = true;
    return glyph;
}

}  // namespace sw::platform::gl
