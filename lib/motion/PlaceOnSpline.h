#pragma once
// Lays out its object's children in a grid that follows a spline: rows of `count.z` items along
// the curve from its start, `count.y` rows across (the child's own y) and `count.x` layers (its
// own x); children beyond the grid pile up in the last layer. Spacing along the curve spreads
// each row over the whole spline (`fillSpline`) or is `gapVec3.z`.
//
// A level-building aid: the layout is made when the configuration arrives (the scene load, or
// OnValidate after code changed the fields) and by UpdateChildren, never by itself each frame. An
// InstantiateChildren beside it is first told to keep exactly as many children as the grid has.

#include "platform/core/Behaviour.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/spline/Spline.h"

namespace sw::lib {

class PlaceOnSpline : public platform::Behaviour {
  public:
    platform::Ref<platform::Spline> tracer;
    bool fillSpline = true;
    platform::Vec3 count{5, 5, 5};    // along the curve (z), rows (y), layers (x); whole numbers >= 1
    platform::Vec3 gapVec3{1, 1, 1};  // spacing without fillSpline
    platform::Vec2 gapVec2{1, 1};     // spacing across with fillSpline
    platform::Vec3 angleOffset{0, 0, 0};
    platform::Vec2 positionOffset{0, 0};
    platform::Vec3 gap{1, 1, 1};  // the spacing in use

    // The configuration changed: whole counts, the spacing, the children's number, the layout.
    void OnValidate();
    // Places every child by its index. Without a spline nothing moves.
    void UpdateChildren();

    void Awake() override { OnValidate(); }

    static void Reflect(platform::TypeBuilder<PlaceOnSpline>& t) {
        t.Field("tracer", &PlaceOnSpline::tracer)
            .Field("fillSpline", &PlaceOnSpline::fillSpline)
            .Field("count", &PlaceOnSpline::count)
            .Field("gapVec3", &PlaceOnSpline::gapVec3)
            .Field("gapVec2", &PlaceOnSpline::gapVec2)
            .Field("angleOffset", &PlaceOnSpline::angleOffset)
            .Field("positionOffset", &PlaceOnSpline::positionOffset);
    }
};

}  // namespace sw::lib
