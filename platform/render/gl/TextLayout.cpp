/*
 * Turns UTF-8 text into positioned glyph and icon boxes in units of one line height. The text is
 * first split into lines of pieces, then a pen walks each line, placing boxes from x = 0 and
 * moving on by each piece's advance. Once a line's full width is known, its boxes are shifted to
 * suit the alignment.
 */
#include "platform/render/gl/TextLayout.h"

#include <algorithm>
#include <functional>

namespace sw::platform::gl {
namespace {

constexpr std::string_view ICON_OPEN = "<sprite=";

// One piece of a line: a glyph or an icon.
struct Piece {
    char32_t codePoint = 0;
    bool icon = false;
    std::string iconName;
};

// Starts with one line, so empty text gives one empty line and a trailing newline adds another.
// Carriage returns are dropped, which makes CRLF text break like LF text.
std::vector<std::vector<Piece>> SplitLines(std::string_view text) {
    std::vector<std::vector<Piece>> lines(1);
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.substr(i).starts_with(ICON_OPEN)) {
            const std::size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string name(text.substr(i + ICON_OPEN.size(), close - i - ICON_OPEN.size()));
                // Quotes are removed, so a name gives the same icon whether it is written with
                // them or without.
                std::erase(name, '"');
                lines.back().push_back({0, true, std::move(name)});
                i = close + 1;
                continue;
            }
        }
        // Plain text up to the next icon.
        std::size_t next = text.find(ICON_OPEN, i + 1);
        // The search starts one past i because an icon tag with no closing bracket may stand at i
        // itself. Finding that one again would give an empty run and the loop would not advance;
        // this way the tag is kept as plain text.
        if (next == std::string_view::npos) next = text.size();
        for (const char32_t cp : DecodeUtf8(text.substr(i, next - i))) {
            if (cp == U'\n') {
                lines.emplace_back();
            } else if (cp != U'\r') {
                lines.back().push_back({cp, false, {}});
            }
        }
        i = next;
    }
    return lines;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            cp = lead & 0x07;
        } else {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        // All the continuation bytes must lie inside the text before any is read. A three-byte
        // lead at index 4 needs index 6 to exist, so a size of at least 7.
        bool ok = i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) ok = false;
            // Each continuation byte adds six bits: C3 A9 gives 3 shifted by 6, plus 0x29, which
            // is 0xE9.
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!ok) {
            out += U'\uFFFD';
            // Only the lead byte is skipped, so the bytes after it are decoded afresh: E2 41 gives
            // U+FFFD and then the letter A.
            ++i;
            continue;
        }
        out += cp;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

Color IconColor(std::string_view name) {
    if (name.find("coin") != std::string_view::npos) return {1.0f, 0.72f, 0.1f, 1};
    if (name.find("sugar") != std::string_view::npos) return {0.95f, 0.95f, 0.95f, 1};
    // Each channel takes its own byte of the hash and maps it to 0.35 to 0.95, which keeps the
    // colour from being very dark. The hash is the standard library's, so the colour for a name
    // may differ between builds.
    const std::size_t hash = std::hash<std::string_view>{}(name);
    const auto channel = [hash](int shift) {
        return 0.35f + 0.6f * static_cast<float>((hash >> shift) & 0xFF) / 255.0f;
    };
    return {channel(0), channel(8), channel(16), 1};
}

TextBlock LayOutText(GlyphAtlas& atlas, std::string_view text, TextAlignment alignment) {
    TextBlock block;
    const float lineHeight = std::max(atlas.LineHeight(), 1.0f);
    const std::vector<std::vector<Piece>> lines = SplitLines(text);
    // Half the line count centres the block: three lines have their tops at 1.5, 0.5 and -0.5, and
    // the last ends at -1.5.
    const float top = static_cast<float>(lines.size()) * 0.5f;
    for (std::size_t row = 0; row < lines.size(); ++row) {
        const std::size_t first = block.glyphs.size();
        const float lineTop = top - static_cast<float>(row);
        float pen = 0;
        for (const Piece& piece : lines[row]) {
            if (piece.icon) {
                LaidGlyph icon;
                icon.icon = true;
                icon.iconColor = IconColor(piece.iconName);
                icon.iconName = piece.iconName;
                // The box is one unit square in the middle of a 1.1 wide cell, leaving 0.05 free
                // on each side.
                const Vec2 centre{pen + ICON_ADVANCE * 0.5f, lineTop - ICON_CENTRE_DROP};
                icon.min = centre - Vec2(0.5f);
                icon.max = centre + Vec2(0.5f);
                block.glyphs.push_back(std::move(icon));
                pen += ICON_ADVANCE;
                continue;
            }
            const Glyph& glyph = atlas.Get(piece.codePoint);
            if (glyph.drawn) {
                LaidGlyph laid;
                laid.min = {pen, lineTop - glyph.size.y / lineHeight};
                laid.max = {pen + glyph.size.x / lineHeight, lineTop};
                laid.uvMin = glyph.uvMin;
                laid.uvMax = glyph.uvMax;
                block.glyphs.push_back(laid);
            }
            // The pen moves on for glyphs that are not drawn too, so they still take up their
            // width.
            pen += glyph.advance / lineHeight;
        }
        const float shift = alignment == TextAlignment::Left     ? 0.0f
                            : alignment == TextAlignment::Center ? -pen * 0.5f
                                                                 : -pen;
        // Only the boxes added since first belong to this line; earlier lines already have their
        // own shift.
        for (std::size_t i = first; i < block.glyphs.size(); ++i) {
            block.glyphs[i].min.x += shift;
            block.glyphs[i].max.x += shift;
        }
        block.size.x = std::max(block.size.x, pen);
    }
    block.size.y = static_cast<float>(lines.size());
    return block;
}

}  // namespace sw::platform::gl
