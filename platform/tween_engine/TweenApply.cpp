// The property side of the engine: reading a tween's start value from what it drives (the pass
// writes each eased value back through the table of TweenProperty.h), and the follow steps.

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Renderer.h"
#include "platform/tween_engine/SmoothStep.h"
#include "platform/tween_engine/TweenEngine.h"
#include "platform/tween_engine/TweenProperty.h"

namespace sw::platform {
namespace {

// A tween or follow changes only its own object's look: the renderer gets its own material first,
// so others that share the material keep theirs.
Material* OwnMaterialOf(const SceneObject& object) {
    Renderer* renderer = object.GetComponent<Renderer>();
    return renderer ? &renderer->GetOwnMaterial() : nullptr;
}

const Material* CurrentMaterialOf(const SceneObject& object) {
    const Renderer* renderer = object.GetComponent<Renderer>();
    return renderer ? &renderer->GetMaterial() : nullptr;
}

}  // namespace

void TweenEngine::Initialise(TweenDescriptor& d) {
    TweenHot& h = hot_[d.index_];
    if (h.kind == TweenKind::MaterialColor && !d.fromSet_) {
        const SceneObject* object = h.owner.Get();
        const Material* material = object ? CurrentMaterialOf(*object) : nullptr;
        d.fromColor_ = material ? material->GetColor() : d.toColor_;
        h.from = Vec3{0, d.fromColor_.a, 0};
    } else if (!d.fromSet_) {
        h.from = ReadProperty(d);
    }
    h.diff = d.to_ - h.from;
    d.initialised_ = true;
}

Vec3 TweenEngine::ReadProperty(TweenDescriptor& d) const {
    const TweenHot& h = hot_[d.index_];
    const SceneObject* object = h.owner.Get();
    const auto read = TweenProperty::Of(h.kind).read;
    if (!object || !read) return h.from;
    return read(*object).value_or(h.from);
}

void TweenEngine::StepFollow(TweenDescriptor& d, float dt) {
    TweenDescriptor::Follow& f = *d.follow_;
    const Transform* target = f.target.Get();
    SceneObject* object = hot_[d.index_].owner.Get();
    // With nothing left to follow the follow ends, silently like any tween of a destroyed object.
    if (!target || !object) {
        Free(d);
        return;
    }
    Transform& t = object->GetTransform();
    // One step toward the goal, for a vector or a float alike.
    const auto step = [&](const auto current, const auto goal, auto& velocity) {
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
            t.SetPosition(step(t.Position(), target->Position(), f.velocity));
            break;
        case FollowProperty::LocalPosition:
            t.SetLocalPosition(step(t.LocalPosition(), target->LocalPosition(), f.velocity));
            break;
        case FollowProperty::X:
        case FollowProperty::Y:
        case FollowProperty::Z: {
            const int axis = static_cast<int>(f.property) - static_cast<int>(FollowProperty::X);
            Vec3 p = t.Position();
            p[axis] = step(p[axis], target->Position()[axis], f.velocity[axis]);
            t.SetPosition(p);
            break;
        }
        case FollowProperty::LocalX:
        case FollowProperty::LocalY:
        case FollowProperty::LocalZ: {
            const int axis = static_cast<int>(f.property) - static_cast<int>(FollowProperty::LocalX);
            Vec3 p = t.LocalPosition();
            p[axis] = step(p[axis], target->LocalPosition()[axis], f.velocity[axis]);
            t.SetLocalPosition(p);
            break;
        }
        case FollowProperty::Scale:
            t.SetLocalScale(step(t.LocalScale(), target->LocalScale(), f.velocity));
            break;
        case FollowProperty::Color: {
            Material* own = OwnMaterialOf(*object);
            const Material* goal = CurrentMaterialOf(target->GetSceneObject());
            if (!own || !goal) break;
            const Color from = own->GetColor();
            const Color to = goal->GetColor();
            const Vec3 rgb = step(Vec3{from.r, from.g, from.b}, Vec3{to.r, to.g, to.b}, f.velocity);
            own->SetColor({rgb.x, rgb.y, rgb.z, step(from.a, to.a, f.alphaVelocity)});
            break;
        }
    }
}

}  // namespace sw::platform
