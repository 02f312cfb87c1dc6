// The property side of the engine: reading a tween's start value from what it drives, writing
// each eased value back, and the follow steps.

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Renderer.h"
#include "platform/render/WorldText.h"
#include "platform/tweening/SmoothStep.h"
#include "platform/tweening/TweenEngine.h"
#include "platform/ui/UIGraphic.h"
#include "platform/ui/UIGroup.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace sw::platform {
namespace {

// The ratio moves red, green and blue only; alpha comes in already tweened and is used as it is.
Color Blend(const Color& a, const Color& b, float ratio, float alpha) {
    return {a.r + (b.r - a.r) * ratio, a.g + (b.g - a.g) * ratio, a.b + (b.b - a.b) * ratio, alpha};
}

// A tween or follow changes only its own object's look: the renderer gets its own material first,
// so others that share the material keep theirs.
Material* OwnMaterialOf(const SceneObject& object) {
    Renderer* renderer = object.GetComponent<Renderer>();
    // Null tells the caller there is no renderer to colour. Call this only when about to write,
    // since it asks the renderer for a material of its own.
    return renderer ? &renderer->GetOwnMaterial() : nullptr;
}

// For reading a colour only: it takes the material the renderer has now and does not ask for an
// own one, so looking at a follow target leaves its material sharing alone.
const Material* CurrentMaterialOf(const SceneObject& object) {
    const Renderer* renderer = object.GetComponent<Renderer>();
    return renderer ? &renderer->GetMaterial() : nullptr;
}

// Single-number kinds keep their value in x; ApplyProperty reads it back from there.
Vec3 X(float value) {
    return {value, 0, 0};
}

}  // namespace

// Settles the start value and the distance to the end. A start that was set explicitly is kept;
// otherwise it is read from the object at this moment, so changes made to the object before this
// call are taken into account.
void TweenEngine::Initialise(TweenDescriptor& d) {
    // Colour is handled apart from the other kinds because it needs two whole colours in the
    // descriptor, and ReadProperty has no case for it.
    if (d.kind_ == TweenKind::MaterialColor && !d.fromSet_) {
        const SceneObject* object = d.owner_.Get();
        const Material* material = object ? CurrentMaterialOf(*object) : nullptr;
        // Without an object or renderer the start colour equals the end colour, which makes the
        // blend constant in red, green and blue.
        d.fromColor_ = material ? material->GetColor() : d.toColor_;
        // The vector does not hold a colour here: x is the blend ratio, starting at 0, and y is
        // the alpha. A start colour with alpha 0.4 gives (0, 0.4, 0).
        d.from = Vec3{0, d.fromColor_.a, 0};
    } else if (!d.fromSet_) {
        d.from = ReadProperty(d);
    }
    // This must follow the choice of the start value above, as it is derived from it: from 2 to 5
    // gives a difference of 3.
    d.diff = d.to - d.from;
    d.initialised_ = true;
}

// Returns the current value of the driven property in the same layout ApplyProperty writes. Where
// nothing can be read, because the object is gone, the component is missing or the kind has no
// readable value, it returns the descriptor's own start, so the assignment in Initialise changes
// nothing.
Vec3 TweenEngine::ReadProperty(TweenDescriptor& d) const {
    const SceneObject* object = d.owner_.Get();
    if (!object) return d.from;
    const Transform& t = object->GetTransform();
    switch (d.kind_) {
        case TweenKind::Position:
            return t.Position();
        case TweenKind::LocalPosition:
            return t.LocalPosition();
        case TweenKind::PositionX:
            return X(t.Position().x);
        case TweenKind::PositionY:
            return X(t.Position().y);
        case TweenKind::PositionZ:
            return X(t.Position().z);
        case TweenKind::LocalPositionX:
            return X(t.LocalPosition().x);
        case TweenKind::LocalPositionY:
            return X(t.LocalPosition().y);
        case TweenKind::LocalPositionZ:
            return X(t.LocalPosition().z);
        case TweenKind::Rotation:
            return t.EulerAngles();
        case TweenKind::LocalRotation:
            return t.LocalEulerAngles();
        case TweenKind::RotationX:
            return X(t.EulerAngles().x);
        case TweenKind::RotationY:
            return X(t.EulerAngles().y);
        case TweenKind::RotationZ:
            return X(t.EulerAngles().z);
        case TweenKind::Scale:
            return t.LocalScale();
        case TweenKind::ScaleX:
            return X(t.LocalScale().x);
        case TweenKind::ScaleY:
            return X(t.LocalScale().y);
        case TweenKind::ScaleZ:
            return X(t.LocalScale().z);
        case TweenKind::RectPosition:
            // A rectangle's position has two coordinates; z stays zero.
            if (const UIRect* rect = object->GetComponent<UIRect>()) {
                return {rect->anchoredPosition.x, rect->anchoredPosition.y, 0};
            }
            break;
        case TweenKind::RectSize:
            if (const UIRect* rect = object->GetComponent<UIRect>())
                return {rect->sizeDelta.x, rect->sizeDelta.y, 0};
            break;
        case TweenKind::GraphicAlpha:
            if (const UIGraphic* graphic = object->GetComponent<UIGraphic>()) return X(graphic->color.a);
            break;
        case TweenKind::GroupAlpha:
            if (const UIGroup* group = object->GetComponent<UIGroup>()) return X(group->alpha);
            break;
        case TweenKind::TextAlpha:
            // UI text is asked first, so on an object with both sorts of text it decides the start
            // alpha.
            if (const UIText* text = object->GetComponent<UIText>()) return X(text->color.a);
            if (const WorldText* text = object->GetComponent<WorldText>()) return X(text->color.a);
            break;
        // Turns about an axis and paths end up here: their value is an angle or a progress, not
        // something the transform can report.
        default:
            break;
    }
    return d.from;
}

// Writes one value to the bound object. The value is final and is set as it stands, except for
// turns, which apply a difference, and paths and material colours, which use it as a progress or
// ratio.
void TweenEngine::ApplyProperty(TweenDescriptor& d, const Vec3& value, float eased, float /*dt*/) {
    // These kinds have no property on an object, so the owner is not even looked up.
    if (d.kind_ == TweenKind::Float || d.kind_ == TweenKind::Vector || d.kind_ == TweenKind::Color) return;
    SceneObject* object = d.owner_.Get();
    // The owner may have been destroyed while the tween ran; the write is then skipped.
    if (!object) return;
    Transform& t = object->GetTransform();
    // The single-axis helpers read the whole vector again at each call and replace one component.
    // An x tween and a y tween can therefore run on the same object: at (1, 2, 5), setting axis 1
    // to 3 gives (1, 3, 5).
    const auto setWorldAxis = [&t](int axis, float v) {
        Vec3 p = t.Position();
        p[axis] = v;
        t.SetPosition(p);
    };
    const auto setLocalAxis = [&t](int axis, float v) {
        Vec3 p = t.LocalPosition();
        p[axis] = v;
        t.SetLocalPosition(p);
    };
    // Works on world Euler angles: the other two are read back from the transform and written
    // again with the new one.
    const auto setAngle = [&t](int axis, float v) {
        Vec3 e = t.EulerAngles();
        e[axis] = v;
        t.SetEulerAngles(e);
    };
    const auto setScaleAxis = [&t](int axis, float v) {
        Vec3 s = t.LocalScale();
        s[axis] = v;
        t.SetLocalScale(s);
    };
    switch (d.kind_) {
        case TweenKind::Position:
            t.SetPosition(value);
            break;
        case TweenKind::LocalPosition:
            t.SetLocalPosition(value);
            break;
        case TweenKind::PositionX:
            setWorldAxis(0, value.x);
            break;
        case TweenKind::PositionY:
            setWorldAxis(1, value.x);
            break;
        case TweenKind::PositionZ:
            setWorldAxis(2, value.x);
            break;
        case TweenKind::LocalPositionX:
            setLocalAxis(0, value.x);
            break;
        case TweenKind::LocalPositionY:
            setLocalAxis(1, value.x);
            break;
        case TweenKind::LocalPositionZ:
            setLocalAxis(2, value.x);
            break;
        case TweenKind::Rotation:
            t.SetEulerAngles(value);
            break;
        case TweenKind::LocalRotation:
            t.SetLocalEulerAngles(value);
            break;
        case TweenKind::RotationX:
            setAngle(0, value.x);
            break;
        case TweenKind::RotationY:
            setAngle(1, value.x);
            break;
        case TweenKind::RotationZ:
            setAngle(2, value.x);
            break;
        case TweenKind::RotateAround:
        case TweenKind::RotateAroundLocal: {
            // Only the angle not yet applied turns the object, so other rotations made meanwhile
            // are kept.
            const float delta = value.x - d.lastAngle_;
            // Stored before the next update so that it turns only by the rest: totals of 30 and
            // then 45 give steps of 30 and 15.
            d.lastAngle_ = value.x;
            if (d.kind_ == TweenKind::RotateAround) {
                // Left multiplication turns about the axis as seen in the world.
                t.SetRotation(AngleAxis(delta, d.axis_) * t.Rotation());
            } else {
                // Right multiplication turns about the axis as seen by the object itself.
                t.SetLocalRotation(t.LocalRotation() * AngleAxis(delta, d.axis_));
            }
            break;
        }
        case TweenKind::Scale:
            t.SetLocalScale(value);
            break;
        case TweenKind::ScaleX:
            setScaleAxis(0, value.x);
            break;
        case TweenKind::ScaleY:
            setScaleAxis(1, value.x);
            break;
        case TweenKind::ScaleZ:
            setScaleAxis(2, value.x);
            break;
        case TweenKind::Path:
            if (d.path_) {
                // PointAt clamps the progress to 0..1, so an overshooting ease stops at the end of
                // the path.
                const Vec3 p = d.path_->PointAt(value.x);
                if (d.localSpace_) {
                    t.SetLocalPosition(p);
                } else {
                    t.SetPosition(p);
                }
            }
            break;
        case TweenKind::RectPosition:
            if (UIRect* rect = object->GetComponent<UIRect>()) rect->anchoredPosition = {value.x, value.y};
            break;
        case TweenKind::RectSize:
            if (UIRect* rect = object->GetComponent<UIRect>()) rect->sizeDelta = {value.x, value.y};
            break;
        case TweenKind::GraphicAlpha:
            // The alpha is set, not scaled: graphics at 1 and 0.5 both take the tweened value.
            for (UIGraphic* graphic : object->GetComponents<UIGraphic>())
                graphic->color.a = value.x;
            break;
        case TweenKind::GroupAlpha:
            if (UIGroup* group = object->GetComponent<UIGroup>()) group->alpha = value.x;
            break;
        case TweenKind::TextAlpha:
            // Both sorts of text are written, although the start value came from just one
            // component.
            for (UIText* text : object->GetComponents<UIText>())
                text->color.a = value.x;
            for (WorldText* text : object->GetComponents<WorldText>())
                text->color.a = value.x;
            break;
        case TweenKind::MaterialColor:
            // x is the blend ratio and y the alpha, the layout Initialise sets up. Blending from
            // the stored start colour, not the current one, keeps updates from compounding.
            if (Material* material = OwnMaterialOf(*object)) {
                material->SetColor(Blend(d.fromColor_, d.toColor_, value.x, value.y));
            }
            break;
        default:
            break;
    }
    (void)eased;
}

// Moves a follow one step of dt toward its target. There is no eased value or end point here: the
// goal is read from the target again on each call, and the speed reached so far is kept in the
// follow data. The descriptor must have its follow data set, as it is dereferenced at once.
void TweenEngine::StepFollow(TweenDescriptor& d, float dt) {
    TweenDescriptor::Follow& f = *d.follow_;
    const Transform* target = f.target.Get();
    SceneObject* object = d.owner_.Get();
    // With nothing left to follow the follow ends, silently like any tween of a destroyed object.
    if (!target || !object) {
        Free(d);
        // The descriptor has been given back, so neither it nor the follow data may be used after
        // this point.
        return;
    }
    Transform& t = object->GetTransform();
    // Picks the stepping function by follow kind. Velocity is passed by reference because it
    // belongs to the follow and has to carry over from one update to the next; the linear kind has
    // no use for it and goes by moveSpeed.
    const auto stepVector = [&](const Vec3& current, const Vec3& goal, Vec3& velocity) {
        switch (f.kind) {
            case FollowKind::Damp:
                return SmoothDampStep(current, goal, velocity, f.smoothTime, f.maxSpeed, dt);
            case FollowKind::Linear:
                return LinearStep(current, goal, f.moveSpeed, dt);
            case FollowKind::Spring:
                return SpringStep(current, goal, velocity, f.smoothTime, f.maxSpeed, dt, f.friction,
                                  f.accelRate);
            case FollowKind::BounceOut:
                return BounceOutStep(current, goal, velocity, f.smoothTime, f.maxSpeed, dt, f.friction,
                                     f.accelRate, f.hitDamping);
        }
        // Reached only if the kind is none of the listed ones; the property then jumps straight to
        // the goal.
        return goal;
    };
    // The same choice for a single number, used by the one-axis properties and by a colour's
    // alpha.
    const auto stepFloat = [&](float current, float goal, float& velocity) {
        switch (f.kind) {
            case FollowKind::Damp:
                return SmoothDampStep(current, goal, velocity, f.smoothTime, f.maxSpeed, dt);
            case FollowKind::Linear:
                return LinearStep(current, goal, f.moveSpeed, dt);
            case FollowKind::Spring:
                return SpringStep(current, goal, velocity, f.smoothTime, f.maxSpeed, dt, f.friction,
                                  f.accelRate);
            case FollowKind::BounceOut:
                return BounceOutStep(current, goal, velocity, f.smoothTime, f.maxSpeed, dt, f.friction,
                                     f.accelRate, f.hitDamping);
        }
        return goal;
    };
    switch (f.property) {
        case FollowProperty::Position:
            t.SetPosition(stepVector(t.Position(), target->Position(), f.velocity));
            break;
        case FollowProperty::LocalPosition:
            // Local positions are compared as numbers, each relative to its own parent, so under
            // different parents the two objects need not meet in the world.
            t.SetLocalPosition(stepVector(t.LocalPosition(), target->LocalPosition(), f.velocity));
            break;
        case FollowProperty::X:
        case FollowProperty::Y:
        case FollowProperty::Z: {
            // Relies on X, Y and Z standing next to each other in the enumeration: Y is 3 and X is
            // 2, which gives axis 1.
            const int axis = static_cast<int>(f.property) - static_cast<int>(FollowProperty::X);
            Vec3 p = t.Position();
            // Each axis uses its own component of the velocity, and the other two coordinates go
            // back as they were read.
            p[axis] = stepFloat(p[axis], target->Position()[axis], f.velocity[axis]);
            t.SetPosition(p);
            break;
        }
        case FollowProperty::LocalX:
        case FollowProperty::LocalY:
        case FollowProperty::LocalZ: {
            // The local axes need the same unbroken order: LocalZ is 7 and LocalX is 5, which
            // gives axis 2.
            const int axis = static_cast<int>(f.property) - static_cast<int>(FollowProperty::LocalX);
            Vec3 p = t.LocalPosition();
            p[axis] = stepFloat(p[axis], target->LocalPosition()[axis], f.velocity[axis]);
            t.SetLocalPosition(p);
            break;
        }
        case FollowProperty::Scale:
            t.SetLocalScale(stepVector(t.LocalScale(), target->LocalScale(), f.velocity));
            break;
        case FollowProperty::Color: {
            Material* own = OwnMaterialOf(*object);
            // The target's colour is read on every step, so a target that changes colour is
            // followed too.
            const Material* goal = CurrentMaterialOf(target->GetSceneObject());
            // A missing renderer on either side skips this step without ending the follow, so it
            // resumes if both have one later.
            if (!own || !goal) break;
            const Color from = own->GetColor();
            const Color to = goal->GetColor();
            // Red, green and blue are stepped together as one vector, sharing the velocity that a
            // position follow would use.
            const Vec3 rgb = stepVector(Vec3{from.r, from.g, from.b}, Vec3{to.r, to.g, to.b}, f.velocity);
            // Alpha doesn't fit in the three-part vector, so it is stepped alone with a velocity
            // of its own.
            own->SetColor({rgb.x, rgb.y, rgb.z, stepFloat(from.a, to.a, f.alphaVelocity)});
            break;
        }
    }
}

}  // namespace sw::platform
