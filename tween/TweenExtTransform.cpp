// Transform, user-interface and follow shortcuts of TweenExt.

#include "platform/render/Renderer.h"
#include "platform/ui/UIGroup.h"
#include "platform/ui/UIRect.h"
#include "tween/TweenEngineAccess.h"
#include "tween/TweenExt.h"

namespace sw::tween {

using platform::FollowKind;
using platform::FollowProperty;
using platform::TweenEase;
using platform::TweenKind;
using platform::TweenPath;

namespace {

// Finds the engine through the transform's object and starts the tween on that object. Only the
// target is passed, with no start value, unlike the material tweens, which read theirs first.
TweenDescriptor& Start(Transform& t, TweenKind kind, const Vec3& to, float time) {
    SceneObject& object = t.GetSceneObject();
    return EngineOf(object).TransformTween(object, kind, to, time);
}

// One-number targets travel in x whichever axis the kind names: TweenPosY(t, 5, 1) passes {5, 0,
// 0} with PositionY. A new one-axis shortcut must do the same.
Vec3 X(float value) {
    return {value, 0, 0};
}

}  // namespace

TweenDescriptor& TweenExt::TweenPos(Transform& t, const Vec3& to, float time) {
    return Start(t, TweenKind::Position, to, time);
}

TweenDescriptor& TweenExt::TweenPos(platform::UIRect& rect, const Vec3& to, float time) {
    SceneObject& object = rect.GetSceneObject();
    // The engine is given the object and a kind, not the rectangle itself.
    return EngineOf(object).ComponentTween(object, TweenKind::RectPosition, to, time);
}

TweenDescriptor& TweenExt::TweenPos(Transform& t, Vec2 to, float time) {
    // The tween still covers all three axes, with the world z held at the call as its z target.
    // Use TweenPosX and TweenPosY to leave z to something else.
    return TweenPos(t, Vec3{to.x, to.y, t.Position().z}, time);
}

TweenDescriptor& TweenExt::TweenPos(Transform& t, const std::vector<Vec3>& points, float time) {
    // CurvePath here and Spline in TweenPosSpline turn a point list into different path types;
    // everything after that is shared.
    return TweenPos(t, TweenPath::CurvePath(points), time);
}

TweenDescriptor& TweenExt::TweenPos(Transform& t, std::shared_ptr<const TweenPath> path, float time) {
    SceneObject& object = t.GetSceneObject();
    // The bool picks the space: false here for world positions, true in TweenLocalPos. The path is
    // moved out of the parameter, so it must not be used after this call.
    return EngineOf(object).Move(object, std::move(path), false, time);
}

TweenDescriptor& TweenExt::TweenLocalPos(Transform& t, const Vec3& to, float time) {
    return Start(t, TweenKind::LocalPosition, to, time);
}

TweenDescriptor& TweenExt::TweenLocalPos(Transform& t, std::shared_ptr<const TweenPath> path, float time) {
    SceneObject& object = t.GetSceneObject();
    return EngineOf(object).Move(object, std::move(path), true, time);
}

TweenDescriptor& TweenExt::TweenLocalPosX(Transform& t, float to, float time) {
    return Start(t, TweenKind::LocalPositionX, X(to), time);
}
TweenDescriptor& TweenExt::TweenLocalPosY(Transform& t, float to, float time) {
    return Start(t, TweenKind::LocalPositionY, X(to), time);
}
TweenDescriptor& TweenExt::TweenLocalPosZ(Transform& t, float to, float time) {
    return Start(t, TweenKind::LocalPositionZ, X(to), time);
}
TweenDescriptor& TweenExt::TweenPosX(Transform& t, float to, float time) {
    return Start(t, TweenKind::PositionX, X(to), time);
}
TweenDescriptor& TweenExt::TweenPosY(Transform& t, float to, float time) {
    return Start(t, TweenKind::PositionY, X(to), time);
}
TweenDescriptor& TweenExt::TweenPosZ(Transform& t, float to, float time) {
    return Start(t, TweenKind::PositionZ, X(to), time);
}

TweenDescriptor& TweenExt::TweenPosSpline(Transform& t, const std::vector<Vec3>& points, float time) {
    return TweenPos(t, TweenPath::Spline(points), time);
}

// Does the same as the TweenPos overload for paths: the course comes from the path object, and
// nothing here checks that it is a spline.
TweenDescriptor& TweenExt::TweenPosSpline(Transform& t, std::shared_ptr<const TweenPath> spline, float time) {
    return TweenPos(t, std::move(spline), time);
}

TweenDescriptor& TweenExt::TweenLocalPosSpline(Transform& t, const std::vector<Vec3>& points, float time) {
    return TweenLocalPos(t, TweenPath::Spline(points), time);
}

// The target is fixed at the call. Two calls with offset (2, 0, 0), both made while x is 1, both
// aim at x = 3, not 5; to add them up, start the second after the first has ended.
TweenDescriptor& TweenExt::TweenPosBy(Transform& t, const Vec3& offset, float time) {
    return TweenPos(t, t.Position() + offset, time);
}
// The one-axis forms read and aim one coordinate alone, so tweens on different axes can run side
// by side, as TweenJump does.
TweenDescriptor& TweenExt::TweenPosByX(Transform& t, float offset, float time) {
    return TweenPosX(t, t.Position().x + offset, time);
}
TweenDescriptor& TweenExt::TweenPosByY(Transform& t, float offset, float time) {
    return TweenPosY(t, t.Position().y + offset, time);
}
TweenDescriptor& TweenExt::TweenPosByZ(Transform& t, float offset, float time) {
    return TweenPosZ(t, t.Position().z + offset, time);
}
TweenDescriptor& TweenExt::TweenLocalPosBy(Transform& t, const Vec3& offset, float time) {
    return TweenLocalPos(t, t.LocalPosition() + offset, time);
}
// The offset is added to the position relative to the parent, so it runs along the parent's axes,
// not the world's.
TweenDescriptor& TweenExt::TweenLocalPosByX(Transform& t, float offset, float time) {
    return TweenLocalPosX(t, t.LocalPosition().x + offset, time);
}
TweenDescriptor& TweenExt::TweenLocalPosByY(Transform& t, float offset, float time) {
    return TweenLocalPosY(t, t.LocalPosition().y + offset, time);
}
TweenDescriptor& TweenExt::TweenLocalPosByZ(Transform& t, float offset, float time) {
    return TweenLocalPosZ(t, t.LocalPosition().z + offset, time);
}

TweenDescriptor& TweenExt::TweenAngle(Transform& t, const Vec3& to, float time) {
    return Start(t, TweenKind::Rotation, to, time);
}
// A rectangle turns with its object's transform.
TweenDescriptor& TweenExt::TweenAngle(platform::UIRect& rect, const Vec3& to, float time) {
    return TweenAngle(rect.GetTransform(), to, time);
}
TweenDescriptor& TweenExt::TweenAngleLocal(Transform& t, const Vec3& to, float time) {
    return Start(t, TweenKind::LocalRotation, to, time);
}
TweenDescriptor& TweenExt::TweenAngleX(Transform& t, float to, float time) {
    return Start(t, TweenKind::RotationX, X(to), time);
}
TweenDescriptor& TweenExt::TweenAngleY(Transform& t, float to, float time) {
    return Start(t, TweenKind::RotationY, X(to), time);
}
TweenDescriptor& TweenExt::TweenAngleZ(Transform& t, float to, float time) {
    return Start(t, TweenKind::RotationZ, X(to), time);
}

// `add` is an amount to turn, not an angle to reach, so no current rotation is read here. The
// local form differs only in the kind it passes.
TweenDescriptor& TweenExt::TweenRotateAround(Transform& t, const Vec3& axis, float add, float time) {
    SceneObject& object = t.GetSceneObject();
    return EngineOf(object).RotateAround(object, TweenKind::RotateAround, axis, add, time);
}
TweenDescriptor& TweenExt::TweenRotateAroundLocal(Transform& t, const Vec3& axis, float add, float time) {
    SceneObject& object = t.GetSceneObject();
    return EngineOf(object).RotateAround(object, TweenKind::RotateAroundLocal, axis, add, time);
}
TweenDescriptor& TweenExt::TweenRotateAroundLocal(platform::UIRect& rect, const Vec3& axis, float add,
                                                  float time) {
    return TweenRotateAroundLocal(rect.GetTransform(), axis, add, time);
}

TweenDescriptor& TweenExt::TweenScale(Transform& t, const Vec3& to, float time) {
    return Start(t, TweenKind::Scale, to, time);
}
// Scales the object's transform; TweenSize changes the rectangle's own size through a component
// tween instead.
TweenDescriptor& TweenExt::TweenScale(platform::UIRect& rect, const Vec3& to, float time) {
    return TweenScale(rect.GetTransform(), to, time);
}
TweenDescriptor& TweenExt::TweenScaleBy(Transform& t, float by, float time) {
    // `by` is a factor on the local scale at the call: (1, 2, 1) with 1.5 aims at (1.5, 3, 1.5).
    // An axis at 0 stays at 0 whatever the factor.
    return TweenScale(t, t.LocalScale() * by, time);
}
TweenDescriptor& TweenExt::TweenScaleX(Transform& t, float to, float time) {
    return Start(t, TweenKind::ScaleX, X(to), time);
}
TweenDescriptor& TweenExt::TweenScaleY(Transform& t, float to, float time) {
    return Start(t, TweenKind::ScaleY, X(to), time);
}
TweenDescriptor& TweenExt::TweenScaleZ(Transform& t, float to, float time) {
    return Start(t, TweenKind::ScaleZ, X(to), time);
}

TweenDescriptor& TweenExt::TweenSize(platform::UIRect& rect, Vec2 to, float time) {
    SceneObject& object = rect.GetSceneObject();
    // Width and height share one tween; z is padding.
    return EngineOf(object).ComponentTween(object, TweenKind::RectSize, Vec3{to.x, to.y, 0}, time);
}

// The three interface fades start alike and differ in the kind: GraphicAlpha here, GroupAlpha for
// a group, TextAlpha for text. The kind alone tells the engine what to fade on the object.
TweenDescriptor& TweenExt::TweenUIAlpha(platform::UIRect& rect, float to, float time) {
    SceneObject& object = rect.GetSceneObject();
    return EngineOf(object).ComponentTween(object, TweenKind::GraphicAlpha, X(to), time);
}

TweenDescriptor& TweenExt::TweenUIAlpha(platform::UIGroup& group, float to, float time) {
    SceneObject& object = group.GetSceneObject();
    return EngineOf(object).ComponentTween(object, TweenKind::GroupAlpha, X(to), time);
}

TweenDescriptor& TweenExt::TweenUITextAlpha(platform::UIRect& rect, float to, float time) {
    SceneObject& object = rect.GetSceneObject();
    return EngineOf(object).ComponentTween(object, TweenKind::TextAlpha, X(to), time);
}

namespace {
// Parameters a follow kind does not use keep the engine's defaults.
struct FollowParams {
    // All six reach Follow as plain floats by position, so a swapped pair would still compile.
    // FollowLinear with speed 5 sends 0.2, -1, 5, 2, 0.5, 0.9.
    float smoothTime = 0.2f, maxSpeed = -1, moveSpeed = 2, friction = 2, accelRate = 0.5f, hitDamping = 0.9f;
};
// The engine comes from the follower's object, not the target's, and the follow is started on the
// follower.
TweenDescriptor& StartFollow(Transform& t, Transform& target, FollowProperty property, FollowKind kind,
                             const FollowParams& p) {
    SceneObject& object = t.GetSceneObject();
    return EngineOf(object).Follow(object, target, property, kind, p.smoothTime, p.maxSpeed, p.moveSpeed,
                                   p.friction, p.accelRate, p.hitDamping);
}
}  // namespace

// moveSpeed, friction, accelRate and hitDamping keep the defaults of FollowParams.
TweenDescriptor& TweenExt::FollowDamp(Transform& t, Transform& target, FollowProperty property,
                                      float smoothTime, float maxSpeed) {
    FollowParams p;
    p.smoothTime = smoothTime;
    p.maxSpeed = maxSpeed;
    return StartFollow(t, target, property, FollowKind::Damp, p);
}

TweenDescriptor& TweenExt::FollowLinear(Transform& t, Transform& target, FollowProperty property,
                                        float moveSpeed) {
    FollowParams p;
    p.moveSpeed = moveSpeed;
    return StartFollow(t, target, property, FollowKind::Linear, p);
}

// moveSpeed and hitDamping are not offered to the caller and stay at 2 and 0.9.
TweenDescriptor& TweenExt::FollowSpring(Transform& t, Transform& target, FollowProperty property,
                                        float smoothTime, float maxSpeed, float friction, float accelRate) {
    FollowParams p;
    p.smoothTime = smoothTime;
    p.maxSpeed = maxSpeed;
    p.friction = friction;
    p.accelRate = accelRate;
    return StartFollow(t, target, property, FollowKind::Spring, p);
}

// Takes the four values of FollowSpring plus hitDamping; only moveSpeed stays at its default.
TweenDescriptor& TweenExt::FollowBounceOut(Transform& t, Transform& target, FollowProperty property,
                                           float smoothTime, float maxSpeed, float friction, float accelRate,
                                           float hitDamping) {
    FollowParams p;
    p.smoothTime = smoothTime;
    p.maxSpeed = maxSpeed;
    p.friction = friction;
    p.accelRate = accelRate;
    p.hitDamping = hitDamping;
    return StartFollow(t, target, property, FollowKind::BounceOut, p);
}

namespace {
// Changes a copy of the position and sets it back whole, so the other two axes are rewritten with
// the values just read. `axis` must be 0, 1 or 2 for x, y or z.
void SetWorldAxis(Transform& t, int axis, float value) {
    Vec3 p = t.Position();
    p[axis] = value;
    t.SetPosition(p);
}
// Reads and writes the parent-relative position. Getter and setter must be of the same space:
// mixing them would shift an object whose parent is not at the origin.
void SetLocalAxis(Transform& t, int axis, float value) {
    Vec3 p = t.LocalPosition();
    p[axis] = value;
    t.SetLocalPosition(p);
}
}  // namespace

// The six setters act at once and start no tween.
void TweenExt::SetPosX(Transform& t, float value) {
    SetWorldAxis(t, 0, value);
}
void TweenExt::SetPosY(Transform& t, float value) {
    SetWorldAxis(t, 1, value);
}
void TweenExt::SetPosZ(Transform& t, float value) {
    SetWorldAxis(t, 2, value);
}
void TweenExt::SetLocalPosX(Transform& t, float value) {
    SetLocalAxis(t, 0, value);
}
void TweenExt::SetLocalPosY(Transform& t, float value) {
    SetLocalAxis(t, 1, value);
}
void TweenExt::SetLocalPosZ(Transform& t, float value) {
    SetLocalAxis(t, 2, value);
}

Color TweenExt::GetMaterialColor(const Transform& t) {
    const platform::Renderer* renderer = t.GetSceneObject().GetComponent<platform::Renderer>();
    // An object without a renderer reports opaque white, so callers need no check but cannot tell
    // this case from a material that really is white.
    return renderer ? renderer->GetMaterial().GetColor() : Color{1, 1, 1, 1};
}

// Builds an arc from three one-axis tweens: x and z cross to the target over `time` while y rises
// and returns. Each tween is handed over in the statement that creates it, because starting
// another can grow the engine's table and leave an older descriptor reference dangling.
EngineSequence& TweenExt::TweenJump(Transform& t, const Vec3& target, float height, float time) {
    SceneObject& object = t.GetSceneObject();
    EngineSequence& sequence = EngineOf(object).NewSequence();
    sequence.Append(TweenPosX(t, target.x, time));
    sequence.Join(TweenPosZ(t, target.z, time));
    // The rise takes half the time, leaving the other half for the ping-pong way back. From y = 1
    // with height 2 and time 1, y aims at 3 in 0.5 s, then returns to 1 as x and z arrive.
    sequence.Join(
        TweenPosY(t, t.Position().y + height, time * 0.5f).SetEase(TweenEase::OutSine).SetLoopPingPong(1));
    return sequence;
}

}  // namespace sw::tween
