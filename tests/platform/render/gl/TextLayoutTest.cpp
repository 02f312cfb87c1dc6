// Text layout with the system font: lines, alignment and inline icons. UTF-8 decoding too.

#include <gtest/gtest.h>

#include "platform/render/gl/GlyphAtlas.h"
#include "platform/render/gl/TextLayout.h"

namespace sw::test {
namespace {

using namespace platform;
using platform::gl::GlyphAtlas;

std::unique_ptr<GlyphAtlas> OpenFont() {
    auto atlas = GlyphAtlas::Open(GlyphAtlas::DefaultFontPath());
    EXPECT_TRUE(atlas.Ok()) << atlas.ErrorMessage() << " (fonts-dejavu-core is a setup package)";
    return atlas.Ok() ? std::move(atlas.Value()) : nullptr;
}

TEST(TextLayout, Utf8DecodesWholeCharactersAndReplacesBrokenOnes) {
    EXPECT_EQ(gl::DecodeUtf8("LV2"), U"LV2");
    EXPECT_EQ(gl::DecodeUtf8("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8D\xAC"), U"caf\u00E9 \u20AC \U0001F36C");
    // A lone continuation byte, a lead byte cut off at the end, a lead byte followed by ASCII.
    EXPECT_EQ(gl::DecodeUtf8("a\x80z"), U"a\uFFFDz");
    EXPECT_EQ(gl::DecodeUtf8("ab\xE2\x82"), U"ab\uFFFD\uFFFD");
    EXPECT_EQ(gl::DecodeUtf8("\xC3z"), U"\uFFFDz");
}

TEST(TextLayout, LinesLineUpOnTheAnchorAsAligned) {
    auto atlas = OpenFont();
    ASSERT_TRUE(atlas);
    for (const TextAlignment alignment : {TextAlignment::Left, TextAlignment::Center, TextAlignment::Right}) {
        const gl::TextBlock block = gl::LayOutText(*atlas, "12 coins\nLV2", alignment);
        // Seven visible characters on two lines; the space is not drawn.
        ASSERT_EQ(block.glyphs.size(), 10u);
        EXPECT_FLOAT_EQ(block.size.y, 2);
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const auto& g : block.glyphs) {
            minX = std::min(minX, g.min.x);
            maxX = std::max(maxX, g.max.x);
            minY = std::min(minY, g.min.y);
            maxY = std::max(maxY, g.max.y);
        }
        // Centred vertically on the anchor.
        EXPECT_NEAR(minY, -1, 1e-4);
        EXPECT_NEAR(maxY, 1, 1e-4);
        if (alignment == TextAlignment::Left) {
            EXPECT_GE(minX, -0.05f);
        } else if (alignment == TextAlignment::Right) {
            EXPECT_LE(maxX, 0.05f);
        } else {
            EXPECT_NEAR(minX + maxX, 0, 0.1f);
        }
        EXPECT_GT(maxX - minX, 2.0f);
    }
}

TEST(TextLayout, InlineIconsTakeAGlyphsPlaceAndOtherMarkupStaysText) {
    auto atlas = OpenFont();
    ASSERT_TRUE(atlas);
    const gl::TextBlock priced = gl::LayOutText(*atlas, "8 <sprite=coin>", TextAlignment::Left);
    ASSERT_EQ(priced.glyphs.size(), 2u);
    EXPECT_FALSE(priced.glyphs[0].icon);
    EXPECT_TRUE(priced.glyphs[1].icon);
    EXPECT_EQ(priced.glyphs[1].iconColor, gl::IconColor("coin"));
    EXPECT_EQ(priced.glyphs[1].iconName, "coin");
    EXPECT_GT(priced.glyphs[1].min.x, priced.glyphs[0].max.x - 1e-4f);
    // Unterminated markup is shown as written.
    const gl::TextBlock open = gl::LayOutText(*atlas, "<sprite=coin", TextAlignment::Left);
    EXPECT_EQ(open.glyphs.size(), 12u);
    for (const auto& g : open.glyphs)
        EXPECT_FALSE(g.icon);
}

}  // namespace
}  // namespace sw::test
