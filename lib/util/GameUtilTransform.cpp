// GameUtil: following, spins and other tweens, transform snapshots and the hierarchy.

#include <algorithm>

#include "lib/util/GameUtil.h"
#include "platform/core/FrameTime.h"
#include "platform/core/World.h"
#include "tween/TweenExt.h"

namespace sw::lib {
namespace {

// Seconds for the whole spin, whatever its amount, so two turns go twice as fast as one.
constexpr float SPIN_TIME = 0.8f;
constexpr float LOOK_AT_TIME = 1.0f;

// The normalised blend of two rotations, with the factor clamped to 0..1, along the shorter arc.
Quat Nlerp(const Quat& from, const Quat& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // A rotation and its negation are the same turn, but a negative dot product means the blend
    // would take the long way round.
    const Quat shorter = glm::dot(from, to) < 0 ? -to : to;
    // The weighted sum is shorter than a unit quaternion between its ends, so it is normalised
    // before use.
    return glm::normalize(from * (1 - t) + shorter * t);
}

// The share of the way a per-frame follower covers this frame.
float FrameShare(float lerpSpeed) {
    // A frame of 0.02 s at speed 5 covers 0.1 of what remains. The upper clamp stops a long frame
    // from overshooting: 0.5 s at speed 5 would give 2.5.
    return std::clamp(platform::Time::DeltaTime() * lerpSpeed, 0.0f, 1.0f);
}

}  // namespace

void GameUtil::LerpRotation(Transform& tf, const Vec3& direction, float lerpSpeed) {
    LerpRotation(tf, platform::LookRotation(direction), lerpSpeed);
}

// Works on the world rotation. Nlerp clamps the factor itself, so the raw product can be passed.
void GameUtil::LerpRotation(Transform& tf, const Quat& rotation, float lerpSpeed) {
    tf.SetRotation(Nlerp(tf.Rotation(), rotation, platform::Time::DeltaTime() * lerpSpeed));
}

// Meant to be called every frame. Each call covers a share of the remaining distance, so the
// motion slows near the target: with a share of 0.1, going from 0 to 10 gives 1, then 1.9.
void GameUtil::LerpPosition(Transform& tf, const Vec3& targetPos, float lerpSpeed) {
    const Vec3 position = tf.Position();
    tf.SetPosition(position + (targetPos - position) * FrameShare(lerpSpeed));
}

// The same approach as LerpPosition, on the local scale.
void GameUtil::LerpScale(Transform& tf, const Vec3& targetScale, float lerpSpeed) {
    const Vec3 scale = tf.LocalScale();
    tf.SetLocalScale(scale + (targetScale - scale) * FrameShare(lerpSpeed));
}

// The amount counts full turns about a local axis: 0.5 turns 180 degrees.
TweenDescriptor& GameUtil::Spin(Transform& transform, const Vec3& aroundAxis, float amount) {
    return tween::TweenExt::TweenRotateAroundLocal(transform, aroundAxis, amount * 360, SPIN_TIME)
        .SetEase(platform::TweenEase::InOutCubic);
}
TweenDescriptor& GameUtil::SpinX(Transform& transform, float amount) {
    return Spin(transform, platform::VEC3_RIGHT, amount);
}
TweenDescriptor& GameUtil::SpinY(Transform& transform, float amount) {
    return Spin(transform, platform::VEC3_UP, amount);
}
TweenDescriptor& GameUtil::SpinZ(Transform& transform, float amount) {
    return Spin(transform, platform::VEC3_FORWARD, amount);
}
// Linear replaces the InOutCubic ease that Spin set, which would slow down and speed up again at
// every repeat.
TweenDescriptor& GameUtil::AutoSpinX(Transform& transform, float amount) {
    return SpinX(transform, amount).SetEase(platform::TweenEase::Linear).SetRepeat(-1);
}
TweenDescriptor& GameUtil::AutoSpinY(Transform& transform, float amount) {
    return SpinY(transform, amount).SetEase(platform::TweenEase::Linear).SetRepeat(-1);
}
TweenDescriptor& GameUtil::AutoSpinZ(Transform& transform, float amount) {
    return SpinZ(transform, amount).SetEase(platform::TweenEase::Linear).SetRepeat(-1);
}

// Both ends of the turn are fixed at the call: if the target or this transform moves later, the
// tween still ends at the rotation worked out here.
TweenDescriptor& GameUtil::TweenLookAt(Transform& tf, const Vec3& target) {
    const Quat from = tf.Rotation();
    const Quat to = platform::LookRotation(target - tf.Position());
    // The callback outlives this call, so it holds a Ref and checks it on each update, and does
    // nothing once the transform is gone.
    const platform::Ref<Transform> turned(tf);
    return tween::TweenExt::Tween(tf.GetSceneObject(), 0.0f, 1.0f)
        .SetDuration(LOOK_AT_TIME)
        .SetEase(platform::TweenEase::Linear)
        .SetOnUpdate([turned, from, to](float value) {
            if (Transform* t = turned.Get()) t->SetRotation(Nlerp(from, to, value));
        });
}

// The values follow the field order of TransformData: world position and rotation first, then the
// local ones.
TransformData GameUtil::Copy(const Transform& transform) {
    return {transform.Position(), transform.Rotation(), transform.LocalPosition(), transform.LocalRotation(),
            transform.LocalScale()};
}

// Only the local values are written back. Under a parent that has moved since Copy, the world pose
// therefore differs from the saved one.
void GameUtil::RestoreLocal(Transform& transform, const TransformData& data) {
    transform.SetLocalPosition(data.localPosition);
    transform.SetLocalRotation(data.localRotation);
    transform.SetLocalScale(data.localScale);
}

void GameUtil::SetAsChild(SceneObject& go, Transform& tf) {
    Transform& child = go.GetTransform();
    // The parent comes first, because the local values set below are relative to it; they put the
    // object exactly on tf's pose.
    child.SetParent(&tf);
    child.SetLocalPosition({0, 0, 0});
    child.SetLocalEulerAngles({0, 0, 0});
    child.SetLocalScale({1, 1, 1});
}

void GameUtil::DestroyAllChildren(Transform& parentTF) {
    platform::World& world = parentTF.GetWorld();
    // A tree still being built runs no frames, so a deferred destroy would wait for nothing.
    const bool now = parentTF.GetSceneObject().IsDormant();
    // Goes from the last child down, because an immediate destroy shortens the list and would
    // shift the indices still to visit.
    for (int i = parentTF.ChildCount() - 1; i >= 0; --i) {
        SceneObject& child = parentTF.GetChild(i)->GetSceneObject();
        if (now) {
            world.DestroyImmediate(child);
        } else {
            world.Destroy(child);
        }
    }
}

// The result is in the parent's space, the one LocalPosition uses, not in the space of the
// transform itself. Without a parent the two spaces agree.
Vec3 GameUtil::ToLocalPos(const Transform& transform, const Vec3& worldVec) {
    const Transform* parent = transform.Parent();
    return parent ? parent->InverseTransformPoint(worldVec) : worldVec;
}

// The pivot is in the parent's space, like the local position. With pivot 1, position 3 and factor
// 2 the position becomes 1 + 2 * 2 = 5.
void GameUtil::ScaleAroundRelative(Transform& target, const Vec3& pivot, const Vec3& scaleFactor) {
    target.SetLocalPosition(pivot + (target.LocalPosition() - pivot) * scaleFactor);
    target.SetLocalScale(target.LocalScale() * scaleFactor);
}

// The new scale is absolute; the position moves by the ratio of new to old. Going from scale 2 to
// 6 with pivot 1 and position 3 gives 1 + 2 * 3 = 7.
void GameUtil::ScaleAround(Transform& target, const Vec3& pivot, const Vec3& newScale) {
    const Vec3 scale = target.LocalScale();
    Vec3 position = target.LocalPosition();
    for (int i = 0; i < 3; ++i) {
        // An axis with scale 0 has no ratio, so its position stays put and only its scale changes.
        if (scale[i] != 0) position[i] = pivot[i] + (position[i] - pivot[i]) * (newScale[i] / scale[i]);
    }
    target.SetLocalPosition(position);
    target.SetLocalScale(newScale);
}

}  // namespace sw::lib
