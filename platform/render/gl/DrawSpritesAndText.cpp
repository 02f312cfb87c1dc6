// Sprites and world texts: pictures and glyphs on quads that face the camera.

#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/render/gl/DrawableTable.h"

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

void DrawWorldText(const WorldText& text, const ObjectPlacement& at, FrameContext& frame) {
    if (!frame.atlas || text.text.empty()) return;
    const Vec3 scale = at.transform.LossyScale();
    const float size = NonNegative(text.fontSize);
    frame.AddText(text.text, text.alignment, text.color, at.position, at.camRight * (size * scale.x),
                  at.camUp * (size * scale.y), at.depth, text.sortingOrder, frame.out->world);
}

}  // namespace

void AddSpriteAndTextDrawables(DrawableTable& table) {
    table.AddDraw<SpriteRenderer, DrawSprite>(DrawSpace::World);
    table.AddDraw<WorldText, DrawWorldText>(DrawSpace::World);
}

}  // namespace sw::platform::gl
