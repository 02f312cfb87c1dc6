// Rigid-body moves of TweenExtSystem.

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "tween/TweenEngineAccess.h"
#include "tween/TweenExtSystem.h"

namespace sw::tween {

using platform::RigidBody;

TweenDescriptor& TweenExtSystem::TweenMove(RigidBody& body, const Vec3& to) {
    const Vec3 start = body.Position();
    const Vec3 direction = to - start;
    platform::TweenEngine& engine = EngineOf(body);
    TweenDescriptor& move =
        engine.Value(platform::Ref<SceneObject>(body.GetSceneObject()), start, to, BODY_TIME);
    // Each update moves by this frame's share of the duration, so the speed is constant whatever
    // the ease, and the body is pushed through physics instead of set. The duration is read from
    // the live descriptor (callers set it after the call), found by id: a pointer to it would not
    // survive the engine growing its table.
    move.SetOnUpdateVector3(
        [target = platform::Ref<RigidBody>(body), engine = &engine, id = move.Id(), direction](Vec3) {
            RigidBody* b = target.Get();
            const TweenDescriptor* self = engine->Descriptor(id);
            if (!b || !self) return;
            const float dt = engine->GetFrameTime().deltaTime;
            const float duration = self->Duration();
            const float fraction = duration > 0 ? std::clamp(dt / duration, 0.0f, 1.0f) : 1.0f;
            b->MovePosition(b->Position() + direction * fraction);
        });
    return move;
}

namespace {
Vec3 WithAxis(Vec3 v, int axis, float value) {
    v[axis] = value;
    return v;
}
Vec3 OnAxis(int axis, float value) {
    return WithAxis(Vec3{0, 0, 0}, axis, value);
}
}  // namespace

TweenDescriptor& TweenExtSystem::TweenMoveX(RigidBody& body, float to) {
    return TweenMove(body, WithAxis(body.GetTransform().Position(), 0, to));
}
TweenDescriptor& TweenExtSystem::TweenMoveY(RigidBody& body, float to) {
    return TweenMove(body, WithAxis(body.GetTransform().Position(), 1, to));
}
TweenDescriptor& TweenExtSystem::TweenMoveZ(RigidBody& body, float to) {
    return TweenMove(body, WithAxis(body.GetTransform().Position(), 2, to));
}

TweenDescriptor& TweenExtSystem::TweenPosBy(RigidBody& body, const Vec3& offset) {
    return TweenMove(body, body.GetTransform().Position() + offset);
}
TweenDescriptor& TweenExtSystem::TweenPosByX(RigidBody& body, float offset) {
    return TweenPosBy(body, OnAxis(0, offset));
}
TweenDescriptor& TweenExtSystem::TweenPosByY(RigidBody& body, float offset) {
    return TweenPosBy(body, OnAxis(1, offset));
}
TweenDescriptor& TweenExtSystem::TweenPosByZ(RigidBody& body, float offset) {
    return TweenPosBy(body, OnAxis(2, offset));
}

TweenDescriptor& TweenExtSystem::TweenLocalPosBy(RigidBody& body, const Vec3& to) {
    const platform::Transform& t = body.GetTransform();
    return TweenMove(body, t.Position() + t.Rotation() * to);
}
TweenDescriptor& TweenExtSystem::TweenLocalPosByX(RigidBody& body, float offset) {
    return TweenLocalPosBy(body, OnAxis(0, offset));
}
TweenDescriptor& TweenExtSystem::TweenLocalPosByY(RigidBody& body, float offset) {
    return TweenLocalPosBy(body, OnAxis(1, offset));
}
TweenDescriptor& TweenExtSystem::TweenLocalPosByZ(RigidBody& body, float offset) {
    return TweenLocalPosBy(body, OnAxis(2, offset));
}

}  // namespace sw::tween
