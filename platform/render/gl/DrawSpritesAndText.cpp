// Sprites and world texts: pictures and glyphs on quads that face the camera (or, for a ground
// text, lie on the ground), a world text over its plate.

#include <glm/geometric.hpp>
#include <utility>

#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/render/gl/DrawableTable.h"
#include "platform/render/gl/TextLayout.h"

namespace sw::platform::gl {
namespace {

void DrawSprite(const SpriteRenderer& sprite, const ObjectPlacement& at, FrameContext& frame) {
    if (sprite.sprite.empty()) return;
    const Vec3 scale = at.transform.LossyScale();
    QuadInstance q;
    q.model = Billboard(at.position, at.camRight, at.camUp, {scale.x, scale.y});
    q.shape = {static_cast<float>(QuadKind::Image), 1, 1, 1};
    // Pictures are stored top row first: v runs down.
    q.extra = {sprite.flipX ? 1.0f : 0.0f, sprite.flipY ? 0.0f : 1.0f, sprite.flipX ? 0.0f : 1.0f,
               sprite.flipY ? 1.0f : 0.0f};
    q.c0 = ToVec4(sprite.color);
    const Color tint = sprite.GetMaterial().GetColor();
    q.c0 *= Vec4(tint.r, tint.g, tint.b, tint.a);
    frame.out->world.push_back({FileTexture(sprite.sprite), q, sprite.sortingOrder, at.depth});
}

// The text's right and up directions: the camera's, or those laid on the ground (the camera's
// right and up pressed flat), so that a ground text reads upright from where the camera is.
std::pair<Vec3, Vec3> TextAxes(const WorldText& text, const ObjectPlacement& at) {
    if (text.facing == TextFacing::Ground) {
        const Vec3 right{at.camRight.x, 0, at.camRight.z};
        const Vec3 up{at.camUp.x, 0, at.camUp.z};
        // A camera looking along the ground sees a ground text edge on: it stands up instead.
        if (glm::length(right) > 1e-3f && glm::length(up) > 1e-3f)
            return {glm::normalize(right), glm::normalize(up)};
    }
    return {at.camRight, at.camUp};
}

void DrawWorldText(const WorldText& text, const ObjectPlacement& at, FrameContext& frame) {
    if (!frame.atlas || text.text.empty()) return;
    const Vec3 scale = at.transform.LossyScale();
    const float size = NonNegative(text.fontSize);
    const auto [unitRight, unitUp] = TextAxes(text, at);
    const Vec3 right = unitRight * (size * scale.x);
    const Vec3 up = unitUp * (size * scale.y);
    std::vector<QuadDraw>& into = text.drawOnTop ? frame.out->worldOnTop : frame.out->world;
    const TextBlock block = LayOutText(*frame.atlas, text.text, text.alignment);
    if (text.plateColor.a > 0) {
        const float pad = NonNegative(text.platePadding);
        const Vec2 plate = block.size + Vec2(2 * pad);
        // The block starts at the anchor (Left), is centred on it, or ends at it (Right).
        const float shift = text.alignment == TextAlignment::Left    ? block.size.x * 0.5f
                            : text.alignment == TextAlignment::Right ? -block.size.x * 0.5f
                                                                     : 0.0f;
        const float lengthRight = glm::length(right);
        const float lengthUp = glm::length(up);
        if (lengthRight > 0 && lengthUp > 0) {
            const Vec2 extent = plate * Vec2(lengthRight, lengthUp);
            const Mat4 placed = Billboard(at.position + right * shift, unitRight, unitUp, {1, 1});
            QuadInstance q = ShapeQuad(placed, QuadKind::Rectangle, extent);
            q.p0 = {extent * 0.5f, std::min(extent.x, extent.y) * 0.3f, 0};
            q.c0 = ToVec4(text.plateColor, text.color.a);
            into.push_back({{}, q, text.sortingOrder, at.depth});
        }
    }
    frame.AddTextBlock(block, text.color, at.position, right, up, at.depth, text.sortingOrder, into);
}

}  // namespace

void AddSpriteAndTextDrawables(DrawableTable& table) {
    table.AddDraw<SpriteRenderer, DrawSprite>(DrawSpace::World);
    table.AddDraw<WorldText, DrawWorldText>(DrawSpace::World);
}

}  // namespace sw::platform::gl
