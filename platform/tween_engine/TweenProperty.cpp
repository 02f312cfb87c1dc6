/*
 * Builds the lookup table that tells the tween engine how to read and write the property behind a
 * tween kind. An entry is a pair of plain function pointers; MakeTable fills a static array with
 * them once, Table hands out that array and Of picks one entry from it. A value travels as a Vec3
 * whatever the property is: single numbers sit in x, rectangles use x and y, and a material colour
 * uses x as blend ratio and y as alpha. State that must outlast one update, such as the angle
 * already turned, lives in the descriptor passed to the write function.
 */
#include "platform/tween_engine/TweenProperty.h"

#include <array>

#include "platform/core/Assert.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Renderer.h"
#include "platform/render/WorldText.h"
#include "platform/tween_engine/TweenDescriptor.h"
#include "platform/ui/UIGraphic.h"
#include "platform/ui/UIGroup.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace sw::platform {
namespace {

// Packs a single number the way the write functions expect it, in x, with y and z left at zero so
// they add nothing to a from-to difference.
Vec3 X(float value) {
    return {value, 0, 0};
}

Color Blend(const Color& a, const Color& b, float ratio, float alpha) {
    return {a.r + (b.r - a.r) * ratio, a.g + (b.g - a.g) * ratio, a.b + (b.b - a.b) * ratio, alpha};
}

// One coordinate of a vector property of the transform: read and written as x, the others kept.
template <auto Get, auto Set, int AXIS>
TweenProperty Axis() {
    // The accessors and the axis are template arguments, so the lambdas capture nothing and can
    // convert to the plain function pointers of the entry.
    return {[](const SceneObject& o) -> std::optional<Vec3> { return X((o.GetTransform().*Get)()[AXIS]); },
            [](SceneObject& o, TweenDescriptor&, const Vec3& v) {
                Transform& t = o.GetTransform();
                // The vector is read afresh at every write, so tweens on different axes of one
                // object don't undo each other. Writing 3 through the y entry to an object at (1,
                // 2, 5) gives (1, 3, 5).
                Vec3 whole = (t.*Get)();
                whole[AXIS] = v.x;
                (t.*Set)(whole);
            }};
}

// The entry for a property that is tweened as a full vector: the value goes to the setter
// unchanged.
template <auto Get, auto Set>
TweenProperty Whole() {
    return {[](const SceneObject& o) -> std::optional<Vec3> { return Vec3((o.GetTransform().*Get)()); },
            [](SceneObject& o, TweenDescriptor&, const Vec3& v) { (o.GetTransform().*Set)(v); }};
}

}  // namespace

const TweenProperty* TweenProperty::Table() {
    // A function-local static is initialised on the first call and only then, so MakeTable runs
    // once and later calls just return the pointer.
    static const TweenProperty* const table = MakeTable();
    return table;
}

const TweenProperty& TweenProperty::Of(TweenKind kind) {
    // The enumeration's underlying type is unsigned, so only the upper bound needs checking before
    // the kind is used as an index.
    SW_ASSERT(static_cast<int>(kind) < TWEEN_KIND_COUNT, "a tween kind past the property table's end");
    return Table()[static_cast<int>(kind)];
}

const TweenProperty* TweenProperty::MakeTable() {
    // Static storage keeps the array alive after the return, which the pointer handed out relies
    // on. Kinds that are not set below keep null for both functions, so callers must test a
    // pointer before calling through it.
    static std::array<TweenProperty, TWEEN_KIND_COUNT> table{};
    const auto set = [](TweenKind kind, TweenProperty property) { table[static_cast<int>(kind)] = property; };
    using T = Transform;

    set(TweenKind::Position, Whole<&T::Position, &T::SetPosition>());
    set(TweenKind::LocalPosition, Whole<&T::LocalPosition, &T::SetLocalPosition>());
    set(TweenKind::PositionX, Axis<&T::Position, &T::SetPosition, 0>());
    set(TweenKind::PositionY, Axis<&T::Position, &T::SetPosition, 1>());
    set(TweenKind::PositionZ, Axis<&T::Position, &T::SetPosition, 2>());
    set(TweenKind::LocalPositionX, Axis<&T::LocalPosition, &T::SetLocalPosition, 0>());
    set(TweenKind::LocalPositionY, Axis<&T::LocalPosition, &T::SetLocalPosition, 1>());
    set(TweenKind::LocalPositionZ, Axis<&T::LocalPosition, &T::SetLocalPosition, 2>());
    set(TweenKind::Rotation, Whole<&T::EulerAngles, &T::SetEulerAngles>());
    set(TweenKind::LocalRotation, Whole<&T::LocalEulerAngles, &T::SetLocalEulerAngles>());
    set(TweenKind::RotationX, Axis<&T::EulerAngles, &T::SetEulerAngles, 0>());
    set(TweenKind::RotationY, Axis<&T::EulerAngles, &T::SetEulerAngles, 1>());
    set(TweenKind::RotationZ, Axis<&T::EulerAngles, &T::SetEulerAngles, 2>());
    set(TweenKind::Scale, Whole<&T::LocalScale, &T::SetLocalScale>());
    set(TweenKind::ScaleX, Axis<&T::LocalScale, &T::SetLocalScale, 0>());
    set(TweenKind::ScaleY, Axis<&T::LocalScale, &T::SetLocalScale, 1>());
    set(TweenKind::ScaleZ, Axis<&T::LocalScale, &T::SetLocalScale, 2>());

    // Only the angle not yet applied turns the object, so other rotations made meanwhile are kept.
    set(TweenKind::RotateAround, {nullptr, [](SceneObject& o, TweenDescriptor& d, const Vec3& v) {
                                      // The value is the total angle since the start, so the step
                                      // is the difference from the last total: totals of 30 and
                                      // then 45 turn the object by 30 and then by 15.
                                      const float delta = v.x - d.lastAngle_;
                                      d.lastAngle_ = v.x;
                                      Transform& t = o.GetTransform();
                                      // The step is multiplied on the left, which turns about an
                                      // axis fixed in the world.
                                      t.SetRotation(AngleAxis(delta, d.axis_) * t.Rotation());
                                  }});
    set(TweenKind::RotateAroundLocal, {nullptr, [](SceneObject& o, TweenDescriptor& d, const Vec3& v) {
                                           const float delta = v.x - d.lastAngle_;
                                           d.lastAngle_ = v.x;
                                           Transform& t = o.GetTransform();
                                           // The step is multiplied on the right, so the axis is
                                           // taken in the object's own frame and turns along with
                                           // it.
                                           t.SetLocalRotation(t.LocalRotation() * AngleAxis(delta, d.axis_));
                                       }});
    set(TweenKind::Path, {nullptr, [](SceneObject& o, TweenDescriptor& d, const Vec3& v) {
                              if (!d.path_) return;
                              // The value is the progress along the path. PointAt clamps it to
                              // 0..1, so an ease that overshoots rests at the path's end instead
                              // of running past it.
                              const Vec3 p = d.path_->PointAt(v.x);
                              if (d.localSpace_) {
                                  o.GetTransform().SetLocalPosition(p);
                              } else {
                                  o.GetTransform().SetPosition(p);
                              }
                          }});

    set(TweenKind::RectPosition, {[](const SceneObject& o) -> std::optional<Vec3> {
                                      const UIRect* rect = o.GetComponent<UIRect>();
                                      // An empty result lets the caller tell a missing component
                                      // from a position that really is zero.
                                      if (!rect) return std::nullopt;
                                      return Vec3{rect->anchoredPosition.x, rect->anchoredPosition.y, 0};
                                  },
                                  [](SceneObject& o, TweenDescriptor&, const Vec3& v) {
                                      if (UIRect* rect = o.GetComponent<UIRect>())
                                          rect->anchoredPosition = {v.x, v.y};
                                  }});
    set(TweenKind::RectSize, {[](const SceneObject& o) -> std::optional<Vec3> {
                                  const UIRect* rect = o.GetComponent<UIRect>();
                                  if (!rect) return std::nullopt;
                                  return Vec3{rect->sizeDelta.x, rect->sizeDelta.y, 0};
                              },
                              [](SceneObject& o, TweenDescriptor&, const Vec3& v) {
                                  if (UIRect* rect = o.GetComponent<UIRect>()) rect->sizeDelta = {v.x, v.y};
                              }});
    // Alphas start from the first component that has one and are written to all of them.
    set(TweenKind::GraphicAlpha, {[](const SceneObject& o) -> std::optional<Vec3> {
                                      const UIGraphic* graphic = o.GetComponent<UIGraphic>();
                                      if (!graphic) return std::nullopt;
                                      return X(graphic->color.a);
                                  },
                                  [](SceneObject& o, TweenDescriptor&, const Vec3& v) {
                                      // Graphics that had different alphas all end up with the
                                      // same one, since the value is set and not multiplied in.
                                      for (UIGraphic* graphic : o.GetComponents<UIGraphic>())
                                          graphic->color.a = v.x;
                                  }});
    set(TweenKind::GroupAlpha, {[](const SceneObject& o) -> std::optional<Vec3> {
                                    const UIGroup* group = o.GetComponent<UIGroup>();
                                    if (!group) return std::nullopt;
                                    return X(group->alpha);
                                },
                                [](SceneObject& o, TweenDescriptor&, const Vec3& v) {
                                    // Only the group that GetComponent returns is written, the
                                    // same one the read function takes its start from.
                                    if (UIGroup* group = o.GetComponent<UIGroup>()) group->alpha = v.x;
                                }});
    set(TweenKind::TextAlpha, {[](const SceneObject& o) -> std::optional<Vec3> {
                                   if (const UIText* text = o.GetComponent<UIText>()) return X(text->color.a);
                                   // World text supplies the start value only when the object has
                                   // no UI text.
                                   if (const WorldText* text = o.GetComponent<WorldText>())
                                       return X(text->color.a);
                                   return std::nullopt;
                               },
                               [](SceneObject& o, TweenDescriptor&, const Vec3& v) {
                                   for (UIText* text : o.GetComponents<UIText>())
                                       text->color.a = v.x;
                                   for (WorldText* text : o.GetComponents<WorldText>())
                                       text->color.a = v.x;
                               }});
    // The start colour is taken when the tween starts (a blend needs both colours, not one value).
    // A tween changes only its own object's look: the renderer gets its own material first, so
    // others that share the material keep theirs.
    set(TweenKind::MaterialColor,
        {nullptr, [](SceneObject& o, TweenDescriptor& d, const Vec3& v) {
             // The blend runs between the two stored colours and not from the material's current
             // one, so updates don't build on each other's result.
             if (Renderer* renderer = o.GetComponent<Renderer>())
                 renderer->GetOwnMaterial().SetColor(Blend(d.fromColor_, d.toColor_, v.x, v.y));
         }});
    return table.data();
}

}  // namespace sw::platform
