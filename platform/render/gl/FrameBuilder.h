#pragma once
// Turns what the world's render components say into a DrawList: meshes (with their materials),
// blob shadows, the vector shapes, sprites, world texts, particle bursts, and the user interface
// (images, shape images, texts, the on-screen joystick) in hierarchy order, faded by their
// groups. It reads the world and changes nothing in it; it needs no GL context.
//
// Global post-processing volumes darken the frame's edges by their weight (a vignette); volumes
// that are not global, which would apply inside their colliders, are not drawn yet.
// World texts, sprites and particles face the camera. Objects under an animator are drawn in its
// procedural pose (AnimatorPose.h). User-interface rectangles are laid out in
// the world's screen pixels and scaled to the target's.

#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/TextAlignment.h"
#include "platform/render/gl/DrawList.h"
#include "platform/render/gl/View.h"

namespace sw::platform {
class SceneObject;
class World;
}  // namespace sw::platform

namespace sw::platform::gl {

class GlyphAtlas;

class FrameBuilder {
  public:
    // Without an atlas texts are left out.
    explicit FrameBuilder(GlyphAtlas* atlas) : atlas_(atlas) {}

    // `view` null draws only the user interface.
    void Build(const World& world, const View* view, Vec2 targetSize, DrawList& out);

  private:
    struct Ground {
        float height;
        Vec2 min;  // XZ bounds
        Vec2 max;
    };

    // `posed` moves the subtree by its animators' poses (see AnimatorPose.h) when `isPosed`.
    void Visit(const SceneObject& object, float groupAlpha, Mat4 posed, bool isPosed);
    // How many pixels a radius at a depth along the view covers.
    [[nodiscard]] float PixelRadius(float radius, float depth) const;
    void AddShadows();
    void AddScreenEffects();
    void AddText(std::string_view text, TextAlignment alignment, const Color& color, const Vec3& anchor,
                 const Vec3& right, const Vec3& up, float depth, int order, std::vector<QuadDraw>& into);

    GlyphAtlas* atlas_;
    // Per build:
    const View* view_ = nullptr;
    DrawList* out_ = nullptr;
    Vec2 uiScale_{1, 1};
    Vec2 targetSize_{1, 1};
    double time_ = 0;
    Vec2 screenSize_{1, 1};
    std::vector<Ground> grounds_;
    struct Caster {
        Vec3 position;
        float radius;
        float bottom;
    };
    std::vector<Caster> casters_;
    std::vector<float> volumeWeights_;
};

}  // namespace sw::platform::gl
