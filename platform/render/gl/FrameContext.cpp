/*
 * Provides the geometry that draw functions share: matrices for camera-facing quads, shape quads,
 * pixel sizes and text. AddText lays a string out and passes the block to AddTextBlock, which
 * turns each glyph or icon part into a quad and appends it to the list the caller chose. Nothing
 * in the context is changed by this.
 */
#include "platform/render/gl/FrameContext.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/IconSet.h"
#include "platform/render/gl/GlyphAtlas.h"
#include "platform/render/gl/ShapedQuad.h"
#include "platform/render/gl/TextLayout.h"

namespace sw::platform::gl {

float NonNegative(float v) {
    // Infinity becomes 0 as well, not just NaN and negatives, so no such value gets into a matrix.
    return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f;
}

// The columns are the scaled axes, their unscaled normal and the centre. With size {4, 2}, local
// (0.5, 0.5) lands at centre + 2 * right + 1 * up, so `right` and `up` must have length 1 for
// `size` to be the true extent.
Mat4 Billboard(const Vec3& centre, const Vec3& right, const Vec3& up, Vec2 size) {
    Mat4 m(1);
    m[0] = Vec4(right * size.x, 0);
    m[1] = Vec4(up * size.y, 0);
    m[2] = Vec4(glm::cross(right, up), 0);
    m[3] = Vec4(centre, 1);
    return m;
}

QuadInstance ShapeQuad(const Mat4& model, QuadKind kind, Vec2 size, float softness) {
    QuadInstance q;
    // The scale is applied before `model`, so any scale in `model` multiplies it, while `shape`
    // keeps the size as given. The kind travels as a float in shape.x, from which FrameDrawer
    // picks the program; callers fill in p0, c0 and the rest.
    q.model = model * glm::scale(Mat4(1), Vec3(size, 1));
    q.shape = {static_cast<float>(kind), size.x, size.y, softness};
    return q;
}

float FrameContext::PixelRadius(float radius, float depth) const {
    if (!view) return 0;
    // Pixels per world unit at that depth: the projection's vertical scale over half the height.
    const float scale = view->projection[1][1] * targetSize.y * 0.5f;
    // With a projection scale of 2 and a target 1000 high, radius 1 covers 100 pixels at depth 10,
    // or 1000 at any depth in an orthographic view. The floor on the depth keeps a point at or
    // behind the eye from dividing by zero or turning negative.
    return view->orthographic ? radius * scale : radius * scale / std::max(depth, 1e-3f);
}

void FrameContext::AddText(std::string_view text, TextAlignment alignment, const Color& color,
                           const Vec3& anchor, const Vec3& right, const Vec3& up, float depth, int order,
                           std::vector<QuadDraw>& into) const {
    // Dereferences the atlas, so callers must check it for null first; AddTextBlock does not need
    // one.
    AddTextBlock(LayOutText(*atlas, text, alignment), color, anchor, right, up, depth, order, into);
}

void FrameContext::AddTextBlock(const TextBlock& block, const Color& color, const Vec3& anchor,
                                const Vec3& right, const Vec3& up, float depth, int order,
                                std::vector<QuadDraw>& into) const {
    const float lengthRight = glm::length(right);
    const float lengthUp = glm::length(up);
    // A collapsed axis would be divided by zero below, and its text would have no area anyway.
    if (lengthRight <= 0 || lengthUp <= 0) return;
    const Vec3 unitRight = right / lengthRight;
    const Vec3 unitUp = up / lengthUp;
    // Icon parts are sized by the shorter axis both ways, so they keep their proportions when the
    // axes differ in length; glyphs stretch with them. With axes 2 and 3 long, a part of 0.5 x 0.5
    // becomes 1 x 1, but a glyph of that size 1 x 1.5.
    const float unit = std::min(lengthRight, lengthUp);
    for (const LaidGlyph& glyph : block.glyphs) {
        const Vec2 centre = (glyph.min + glyph.max) * 0.5f;
        if (glyph.icon && icons) {
            if (const std::vector<IconPart>* parts = icons->Find(glyph.iconName)) {
                for (const IconPart& part : *parts) {
                    const Vec2 at = centre + part.at;
                    const Mat4 placed =
                        Billboard(anchor + right * at.x + up * at.y, unitRight, unitUp, {1, 1});
                    const Vec2 size = Vec2(NonNegative(part.size.x), NonNegative(part.size.y)) * unit;
                    into.push_back({{}, ShapedQuad(part.look, placed, size, unit, color.a), order, depth});
                }
                // The parts replace the token; a name that is not found falls through to it
                // instead.
                continue;
            }
        }
        const Vec2 size = (glyph.max - glyph.min) * Vec2(lengthRight, lengthUp);
        QuadInstance q;
        q.model = Billboard(anchor + right * centre.x + up * centre.y, unitRight, unitUp, size);
        q.shape = {static_cast<float>(glyph.icon ? QuadKind::Disc : QuadKind::Glyph), size.x, size.y, 1};
        if (glyph.icon) {
            // An icon the set does not hold: a token in the name's colour, a little inside its cell.
            q.p0 = {std::min(size.x, size.y) * 0.4f, 0, 0, TAU};
            q.extra = {0, 0, 0, 0};
            q.c0 = ToVec4(glyph.iconColor, color.a);
            into.push_back({{}, q, order, depth});
        } else {
            // v is passed from max to min, against the direction of u, which flips the glyph's
            // picture vertically.
            q.extra = {glyph.uvMin.x, glyph.uvMax.y, glyph.uvMax.x, glyph.uvMin.y};
            q.c0 = ToVec4(color);
            into.push_back({{TextureKey::Kind::Glyphs, {}}, q, order, depth});
        }
    }
}

}  // namespace sw::platform::gl
