#pragma once
// Turns what the world's render components say into a DrawList: meshes (with their materials),
// blob shadows, the vector shapes, sprites, world texts, particle bursts, and the user interface
// (images, shape images, texts, the on-screen joystick) in hierarchy order, faded by their
// groups. It reads the world and changes nothing in it; it needs no GL context.
//
// The builder only walks the tree; what each kind of component draws is in its family's file,
// found through the DrawableTable (DrawableTable.h lists the families). After the walk it adds the
// blob shadows and the screen effects: global post-processing volumes darken the frame's edges by
// their weight (a vignette).
// World texts, sprites and particles face the camera. Objects under an animator are drawn in its
// procedural pose (AnimatorPose.h). User-interface rectangles are laid out in
// the world's screen pixels and scaled to the target's.

#include "platform/core/Math.h"
#include "platform/render/gl/DrawList.h"
#include "platform/render/gl/DrawableTable.h"
#include "platform/render/gl/FrameContext.h"
#include "platform/render/gl/View.h"

namespace sw::platform {
class IconSet;
class SceneObject;
class World;
}  // namespace sw::platform

namespace sw::platform::gl {

class GlyphAtlas;

class FrameBuilder {
  public:
    // Without an atlas texts are left out.
    explicit FrameBuilder(GlyphAtlas* atlas) : drawables_(DrawableTable::Standard()) { frame_.atlas = atlas; }

    // The pictures of inline icons in texts; null (the default) draws them as round tokens. The
    // set is the caller's and outlives every Build.
    void SetIcons(const IconSet* icons) { frame_.icons = icons; }

    // `view` null draws only the user interface.
    void Build(const World& world, const View* view, Vec2 targetSize, DrawList& out);

  private:
    void Visit(const SceneObject& object, Inherited inherited);
    void AddShadows();
    void AddScreenEffects();

    DrawableTable drawables_;
    FrameContext frame_;  // per build
};

}  // namespace sw::platform::gl
