// The user interface, in target pixels: images (plain or drawn from a shape), texts and the
// on-screen joystick, each faded by the groups above it.

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <optional>

#include "platform/core/SceneObject.h"
#include "platform/render/gl/DrawableTable.h"
#include "platform/render/gl/ShapedQuad.h"
#include "platform/ui/OnScreenJoystick.h"
#include "platform/ui/ShapeImage.h"
#include "platform/ui/UIGroup.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIScreenRect.h"
#include "platform/ui/UIText.h"

namespace sw::platform::gl {
namespace {

void EnterGroup(const UIGroup& group, const SceneObject& /*object*/, const FrameContext& /*frame*/,
                Inherited& inherited) {
    // Nested groups multiply: 0.5 inside 0.5 leaves 0.25. The clamp keeps a group from brightening
    // what its parents faded.
    inherited.groupAlpha *= std::clamp(group.alpha, 0.0f, 1.0f);
}

// The object's rectangle in the world's screen pixels; nothing when it has none or its groups
// hide it.
std::optional<ScreenRect> AreaOf(const ObjectPlacement& at) {
    const UIRect* rect = at.object.GetComponent<UIRect>();
    if (!rect || at.groupAlpha <= 0) return std::nullopt;
    return ScreenRectOf(*rect);
}

void DrawImage(const UIImage& image, const ObjectPlacement& at, FrameContext& frame) {
    const std::optional<ScreenRect> area = AreaOf(at);
    if (!area) return;
    const Vec2 min = area->min * frame.uiScale;
    const Vec2 size = area->Size() * frame.uiScale;
    // The unit quad is centred on its origin, so it is placed by the area's middle: a left edge at
    // 100 and a width of 50 put it at 125.
    const Mat4 placed = glm::translate(Mat4(1), Vec3(min + size * 0.5f, 0));
    QuadInstance q = ShapeQuad(placed, QuadKind::Image, size);
    const float fill = image.fill == ImageFill::None ? 0.0f : static_cast<float>(image.fill);
    q.p0 = {fill, image.FillAmount(), 0, 0};
    // The same uv rectangle as an unflipped sprite's: v is 1 at the bottom and 0 at the top.
    q.extra = {0, 1, 1, 0};
    q.c0 = ToVec4(image.color, at.groupAlpha);
    // Order and depth are 0 for each quad this family adds, so only its place in the list tells
    // what lies over what.
    frame.out->ui.push_back({FileTexture(image.sprite), q, 0, 0});
}

void DrawShapeImage(const ShapeImage& shaped, const ObjectPlacement& at, FrameContext& frame) {
    const std::optional<ScreenRect> area = AreaOf(at);
    if (!area) return;
    const Vec2 min = area->min * frame.uiScale;
    const Vec2 size = area->Size() * frame.uiScale;
    const Mat4 placed = glm::translate(Mat4(1), Vec3(min + size * 0.5f, 0));
    // One factor for both axes, the smaller: a uiScale of (2, 1.5) passes 1.5, while the area
    // itself stretches by each axis.
    const float px = std::min(frame.uiScale.x, frame.uiScale.y);
    frame.out->ui.push_back({{}, ShapedQuad(shaped.Look(), placed, size, px, at.groupAlpha), 0, 0});
}

void DrawUIText(const UIText& text, const ObjectPlacement& at, FrameContext& frame) {
    if (!frame.atlas || text.text.empty()) return;
    const std::optional<ScreenRect> area = AreaOf(at);
    if (!area) return;
    const Vec2 min = area->min * frame.uiScale;
    const Vec2 max = area->max * frame.uiScale;
    // The anchor must match the alignment: the left edge, the right edge or the middle. An area
    // from 10 to 110 anchors centred text at 60. Vertically the anchor is the middle in each case.
    const float x = text.alignment == TextAlignment::Left    ? min.x
                    : text.alignment == TextAlignment::Right ? max.x
                                                             : (min.x + max.x) * 0.5f;
    // The smaller scale serves both axes, so glyphs keep their proportions: size 20 under (2, 1.5)
    // becomes 30 pixels.
    const float em = NonNegative(text.fontSize) * std::min(frame.uiScale.x, frame.uiScale.y);
    Color color = text.color;
    color.a *= at.groupAlpha;
    frame.AddText(text.text, text.alignment, color, {x, (min.y + max.y) * 0.5f, 0}, {em, 0, 0}, {0, em, 0}, 0,
                  0, frame.out->ui);
}

// The stick is drawn where the pointer placed it, while it is held.
void DrawJoystick(const OnScreenJoystick& joystick, const ObjectPlacement& at, FrameContext& frame) {
    // Where the stick is held is kept by the stick, which only hands it out for writing.
    auto& stick = const_cast<OnScreenJoystick&>(joystick);
    // The joystick takes its place from the pointer and not from a UIRect, so AreaOf is not used
    // and its check for a hidden group is repeated here.
    if (!stick.IsEnabled() || !stick.IsHeld() || at.groupAlpha <= 0) return;
    const Vec2 scale = frame.uiScale;
    // The radius is a fraction of the screen's shorter side: 0.1 on 1920 by 1080 at scale 1 gives
    // 108 pixels.
    const float radius = NonNegative(stick.radius) * std::min(frame.screenSize.x, frame.screenSize.y) *
                         std::min(scale.x, scale.y);
    // The centre comes in the world's screen pixels and is scaled here; the radii must already be
    // in target pixels.
    const auto disc = [&](Vec2 centre, float r, float inner, float alpha) {
        QuadInstance q =
            ShapeQuad(glm::translate(Mat4(1), Vec3(centre * scale, 0)), QuadKind::Disc, Vec2(2 * r));
        q.p0 = {r, inner, 0, TAU};
        q.extra = {0, 0, 0, 0};
        q.c0 = {1, 1, 1, alpha * at.groupAlpha};
        frame.out->ui.push_back({{}, q, 0, 0});
    };
    // A ring whose band is the outer 15% of the radius, then a filled handle, added second so that
    // it follows the ring in the list.
    disc(stick.StickCentre(), radius, radius * 0.85f, 0.5f);
    disc(stick.HandlePosition(), radius * 0.4f, 0, 0.75f);
}

}  // namespace

// None of these functions reads the view or the depth, which lets them run in Screen space without
// a camera.
void AddUserInterfaceDrawables(DrawableTable& table) {
    table.AddEnter<UIGroup, EnterGroup>();
    table.AddDraw<UIImage, DrawImage>(DrawSpace::Screen);
    table.AddDraw<ShapeImage, DrawShapeImage>(DrawSpace::Screen);
    table.AddDraw<UIText, DrawUIText>(DrawSpace::Screen);
    table.AddDraw<OnScreenJoystick, DrawJoystick>(DrawSpace::Screen);
}

}  // namespace sw::platform::gl
