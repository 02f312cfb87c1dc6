#pragma once
// What the frame builder hands the draw functions of the render components: the frame being
// built (FrameContext), where one object stands in it (ObjectPlacement), and the quad and text
// helpers that several kinds of drawable share.

#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/TextAlignment.h"
#include "platform/render/gl/DrawList.h"
#include "platform/render/gl/View.h"

namespace sw::platform {
class IconSet;
class SceneObject;
class Transform;
}  // namespace sw::platform

namespace sw::platform::gl {

class GlyphAtlas;
struct TextBlock;

// A flat mesh that blob shadows can lie on.
struct ShadowGround {
    float height;
    Vec2 min;  // XZ bounds
    Vec2 max;
};

struct ShadowCaster {
    Vec3 position;
    float radius;
    float bottom;
};

// One build of a DrawList. Draw functions append to `out` and may leave facts for the passes
// after the walk (shadows, screen effects).
struct FrameContext {
    const View* view = nullptr;  // null: only the user interface is drawn
    DrawList* out = nullptr;
    GlyphAtlas* atlas = nullptr;     // null: texts are left out
    const IconSet* icons = nullptr;  // null: inline icons are drawn as round tokens
    Vec2 uiScale{1, 1};              // world screen pixels to target pixels
    Vec2 targetSize{1, 1};
    Vec2 screenSize{1, 1};
    double time = 0;
    std::vector<ShadowGround> grounds;
    std::vector<ShadowCaster> casters;
    std::vector<float> volumeWeights;  // of the global post-processing volumes

    // How many pixels a radius at a depth along the view covers.
    [[nodiscard]] float PixelRadius(float radius, float depth) const;
    // Lays the text out along `right` and `up` (one em each) from `anchor`, one quad a glyph and
    // one per part of an inline icon.
    void AddText(std::string_view text, TextAlignment alignment, const Color& color, const Vec3& anchor,
                 const Vec3& right, const Vec3& up, float depth, int order,
                 std::vector<QuadDraw>& into) const;
    // The same for a block laid out already (LayOutText).
    void AddTextBlock(const TextBlock& block, const Color& color, const Vec3& anchor, const Vec3& right,
                      const Vec3& up, float depth, int order, std::vector<QuadDraw>& into) const;
};

// Where one object is drawn this frame: posed by the animators above it, placed against the
// view, and faded by the user-interface groups above it.
struct ObjectPlacement {
    const SceneObject& object;
    const Transform& transform;
    Mat4 model;
    Vec3 position;
    float depth;  // along the view; 0 without one
    Vec3 camRight;
    Vec3 camUp;
    float groupAlpha;
};

inline constexpr float TAU = 2 * std::numbers::pi_v<float>;

inline Vec4 ToVec4(const Color& c, float alphaScale = 1) {
    return {c.r, c.g, c.b, c.a * alphaScale};
}

// Sizes from data: a negative or non-finite one draws as nothing.
float NonNegative(float v);

// The model matrix of a quad facing the view, centred at `centre`, `size` along right and up.
Mat4 Billboard(const Vec3& centre, const Vec3& right, const Vec3& up, Vec2 size);

QuadInstance ShapeQuad(const Mat4& model, QuadKind kind, Vec2 size, float softness = 1);

inline TextureKey FileTexture(const std::string& path) {
    return path.empty() ? TextureKey{} : TextureKey{TextureKey::Kind::File, path};
}

}  // namespace sw::platform::gl
