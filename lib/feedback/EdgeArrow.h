#pragma once
// A marker at the edge of the screen for something the view does not show. While `target` (plus
// `targetOffset`) projects outside the screen's margins (under the HUD's bar counts as outside),
// or lies behind the camera, the `arrow` rectangle stands where the line from the screen's centre
// toward the target meets the margins, and its shape turns to point along that line. While the
// target is inside the margins, or there is none, the arrow is hidden.
//
// The arrow is a child of this component's object, whose rectangle covers the screen, with its
// anchors at that rectangle's bottom-left corner, so that its anchored position is its place in
// screen pixels. A ShapeImage on the arrow is turned with it: a polygon's first corner points up
// before any rotation, so a triangle points along the line.
//
// The main camera is read in LateUpdate's turn, before the rig moves it this frame: the arrow
// follows the view one frame late, which no one sees. That runs on drawn frames only (DrawUpdate):
// the arrow is only a picture. It is also placed as it is enabled, so that a level whose target is
// set while it loads shows the arrow in the first frame drawn, before any update.

#include "platform/core/Behaviour.h"
#include "platform/core/LogOnce.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/UIRect.h"

namespace sw::lib {

// Where the arrow goes for one projected target.
struct EdgePlacement {
    bool shown = false;
    // Screen pixels from the bottom-left corner.
    platform::Vec2 position{0, 0};
    // The direction toward the target, in degrees counter-clockwise from the screen's right.
    float angle = 0;
};

class EdgeArrow : public platform::Behaviour {
  public:
    platform::Ref<platform::Transform> target;
    platform::Vec3 targetOffset{0, 0, 0};
    platform::Ref<platform::UIRect> arrow;
    // Pixels between the screen's edges and the arrow's centre: `margin` at the sides and the
    // bottom, `topMargin` at the top (which holds the HUD's bar).
    float margin = 56;
    float topMargin = 160;

    // The placement for a target at `viewportPoint` (a camera's WorldToViewportPoint: x and y from
    // 0 to 1 across the view, z the depth in front of the camera) on a screen of `screen` pixels.
    // Margins wider than half the screen meet at its centre.
    [[nodiscard]] static EdgePlacement Place(const platform::Vec3& viewportPoint,
                                             const platform::Vec2& screen, float margin, float topMargin);

    // What the last placement decided.
    [[nodiscard]] const EdgePlacement& Placement() const { return placement_; }

    void DrawUpdate() override;

    static void Reflect(platform::TypeBuilder<EdgeArrow>& t) {
        t.Field("target", &EdgeArrow::target)
            .Field("targetOffset", &EdgeArrow::targetOffset)
            .Field("arrow", &EdgeArrow::arrow)
            .Field("margin", &EdgeArrow::margin)
            .Field("topMargin", &EdgeArrow::topMargin);
    }

  protected:
    void OnEnable() override;

  private:
    void Refresh();

    EdgePlacement placement_;
    platform::LogOnce ownObject_;
};

}  // namespace sw::lib
