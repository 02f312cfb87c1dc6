/*
 * Plays a label's enter, hold and exit as a coroutine. The setters only prepare state; OnEnable
 * starts Timeline, which builds a Motion for each phase with BeginEnter and BeginExit, passes it
 * to Apply once a frame and finishes with End. Both phases take their place from originTransform,
 * so that snapshot must exist before either begins. An effect takes part only if its has... flag
 * is set.
 */
#include "lib/feedback/TweenLabel.h"

#include <algorithm>

#include "lib/feedback/LabelPool.h"
#include "lib/motion/TweenEaseNames.h"
#include "lib/util/GameUtil.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/FrameTime.h"
#include "platform/core/World.h"
#include "tween/TweenEngineAccess.h"

namespace sw::lib {

using platform::Vec3;

std::string TweenLabel::text() const {
    const platform::WorldText* mesh = textMesh.Get();
    return mesh ? mesh->text : std::string{};
}

void TweenLabel::SetText(const std::string& str) {
    if (platform::WorldText* mesh = textMesh.Get()) mesh->text = str;
}

void TweenLabel::SetPosition(const Vec3& position) {
    GetTransform().SetPosition(position);
    // The new place becomes the origin, so the enter ends here and the exit offset counts from
    // here.
    TakeOrigin(true);
}

void TweenLabel::SetScale(const Vec3& scale) {
    enterScale = scale;
    TakeOrigin(true);
}

void TweenLabel::SetEnterAlpha(float alpha) {
    hasEnterAlpha = true;
    enterAlpha = alpha;
}

void TweenLabel::SetExitAlpha(float alpha) {
    hasExitAlpha = true;
    exitAlpha = alpha;
    UseDefaultExitTime();
}

void TweenLabel::SetEnterExitAlpha(float alpha) {
    SetEnterAlpha(alpha);
    SetExitAlpha(alpha);
}

void TweenLabel::SetEnterScale(const Vec3& scale) {
    // The snapshot has to come before the scale changes; otherwise a first snapshot would record
    // the enter scale as the size to grow to.
    TakeOrigin(false);
    GetTransform().SetLocalScale(scale);
    hasEnterScale = true;
}

void TweenLabel::SetExitScale(const Vec3& scale) {
    exitScale = scale;
    hasExitScale = true;
    UseDefaultExitTime();
}

void TweenLabel::SetEnterExitScale(const Vec3& scale) {
    SetEnterScale(scale);
    SetExitScale(scale);
}

void TweenLabel::SetEnterOffset(const Vec3& offset) {
    // The transform is not moved here; BeginEnter applies the offset when the timeline starts.
    TakeOrigin(false);
    enterOffset = offset;
    hasEnterPos = true;
}

void TweenLabel::SetExitOffset(const Vec3& offset) {
    exitOffset = offset;
    hasExitPos = true;
    UseDefaultExitTime();
}

void TweenLabel::OnEnable() {
    StartRoutine(Timeline());
}

void TweenLabel::Start() {
    TakeOrigin(false);
}

platform::Routine TweenLabel::Timeline() {
    // A label enabled again mid-timeline starts over from its enter state.
    tween::EngineOf(*this).CancelAll(platform::Ref<platform::SceneObject>(GetSceneObject()));
    // Whoever enabled the label places and fills it right after; the enter must see that.
    co_await platform::WaitEndOfFrame{};
    // Does nothing if Start or a setter has already taken the origin; BeginEnter and BeginExit
    // dereference it unchecked.
    TakeOrigin(false);
    const Motion enter = BeginEnter();
    // Enter and hold share one loop. With enterTime 0.3 and showTime 1 the enter is complete at
    // 0.3 s, and its end state is written again each frame until 1.3 s, so outside changes to an
    // animated property do not last during the hold.
    const float hold = enterTime + showTime;
    for (float elapsed = 0; elapsed < hold;) {
        co_await platform::WaitFrame{};
        elapsed += platform::Time::DeltaTime();
        // A zero enterTime counts as complete on the first step, which also avoids dividing by
        // zero.
        Apply(enter, enterTime > 0 ? elapsed / enterTime : 1);
    }
    const Motion exit = BeginExit();
    float elapsed = 0;
    // The body runs at least once, so with exitTime 0 the exit still reaches its end values before
    // End is called.
    do {
        co_await platform::WaitFrame{};
        elapsed += platform::Time::DeltaTime();
        Apply(exit, exitTime > 0 ? elapsed / exitTime : 1);
    } while (elapsed < exitTime);
    End();
}

TweenLabel::Motion TweenLabel::BeginEnter() {
    platform::Transform& transform = GetTransform();
    const TransformData& origin = *originTransform;
    Motion m;
    m.alpha = hasEnterAlpha;
    m.scale = hasEnterScale;
    m.position = hasEnterPos;
    m.fromAlpha = enterAlpha;
    // The fade always ends fully opaque, whatever alpha the text had before.
    m.toAlpha = 1;
    m.fromScale = enterScale;
    m.toScale = origin.localScale;
    m.scaleEase = enterScaleEase;
    m.scaleOvershoot = easeOvershoot;
    // With the origin at y 2 and an offset of y -1, the label starts at y 1 and slides up to 2.
    m.fromPosition = origin.position + enterOffset;
    m.toPosition = origin.position;
    m.positionEase = enterPosEase;
    // The start state shows at once, before the first step.
    if (platform::WorldText* mesh = textMesh.Get(); mesh && m.alpha) mesh->color.a = m.fromAlpha;
    if (m.scale) transform.SetLocalScale(m.fromScale);
    if (m.position) transform.SetPosition(m.fromPosition);
    return m;
}

TweenLabel::Motion TweenLabel::BeginExit() {
    const platform::Transform& transform = GetTransform();
    const TransformData& origin = *originTransform;
    Motion m;
    m.alpha = hasExitAlpha;
    m.scale = hasExitScale;
    m.position = hasExitPos;
    const platform::WorldText* mesh = textMesh.Get();
    // The exit starts from what is on screen now, so nothing jumps if the enter left the label
    // somewhere other than its origin. Without a text mesh the value is never used.
    m.fromAlpha = mesh ? mesh->color.a : 1;
    m.toAlpha = exitAlpha;
    m.fromScale = transform.LocalScale();
    m.toScale = exitScale;
    // scaleOvershoot keeps its default here; easeOvershoot shapes the enter only.
    m.scaleEase = exitScaleEase;
    m.fromPosition = transform.Position();
    // Measured from the origin, not from the current position, so the end point is the same
    // wherever the exit starts.
    m.toPosition = origin.position + exitOffset;
    m.positionEase = exitPosEase;
    return m;
}

void TweenLabel::Apply(const Motion& m, float progress) {
    // A frame rarely lands exactly on the end: 0.63 s into a 0.6 s exit gives 1.05, which is cut
    // to 1 so that the motion stops on its target.
    const float t = std::clamp(progress, 0.0f, 1.0f);
    platform::Transform& transform = GetTransform();
    if (platform::WorldText* mesh = textMesh.Get(); mesh && m.alpha)
        mesh->color.a = m.fromAlpha + (m.toAlpha - m.fromAlpha) * t;
    if (m.scale) {
        // Only t is clamped. An overshooting ease may return more than 1, which carries the scale
        // past its target and back.
        const float e = platform::EvaluateEase(m.scaleEase, t, m.scaleOvershoot);
        transform.SetLocalScale(m.fromScale + (m.toScale - m.fromScale) * e);
    }
    if (m.position) {
        const float e = platform::EvaluateEase(m.positionEase, t);
        transform.SetPosition(m.fromPosition + (m.toPosition - m.fromPosition) * e);
    }
}

void TweenLabel::End() {
    if (destroyOnComplete)
        GetWorld().Destroy(GetSceneObject());
    else if (despawnOnComplete)
        LabelPool::Despawn(GetSceneObject());
}

void TweenLabel::TakeOrigin(bool forced) {
    // Unless forced, an existing snapshot stays, so a label enabled again in mid-slide does not
    // take its shifted place as the origin.
    if (forced || !originTransform) originTransform = GameUtil::Copy(GetTransform());
}

void TweenLabel::UseDefaultExitTime() {
    // Only a zero or negative time is replaced, so a time set earlier is kept and a later
    // SetExitTime still wins.
    if (exitTime <= 0) exitTime = DEFAULT_EXIT_TIME;
}

void TweenLabel::Reflect(platform::TypeBuilder<TweenLabel>& t) {
    t.Field("textMesh", &TweenLabel::textMesh)
        .Field("enterTime", &TweenLabel::enterTime)
        .Field("showTime", &TweenLabel::showTime)
        .Field("exitTime", &TweenLabel::exitTime)
        .Field("hasEnterAlpha", &TweenLabel::hasEnterAlpha)
        .Field("enterAlpha", &TweenLabel::enterAlpha)
        .Field("hasEnterScale", &TweenLabel::hasEnterScale)
        .Field("enterScale", &TweenLabel::enterScale)
        .Field("enterScaleEase", &TweenLabel::enterScaleEase)
        .Field("easeOvershoot", &TweenLabel::easeOvershoot)
        .Field("hasEnterPos", &TweenLabel::hasEnterPos)
        .Field("enterOffset", &TweenLabel::enterOffset)
        .Field("enterPosEase", &TweenLabel::enterPosEase)
        .Field("hasExitAlpha", &TweenLabel::hasExitAlpha)
        .Field("exitAlpha", &TweenLabel::exitAlpha)
        .Field("hasExitScale", &TweenLabel::hasExitScale)
        .Field("exitScale", &TweenLabel::exitScale)
        .Field("exitScaleEase", &TweenLabel::exitScaleEase)
        .Field("hasExitPos", &TweenLabel::hasExitPos)
        .Field("exitOffset", &TweenLabel::exitOffset)
        .Field("exitPosEase", &TweenLabel::exitPosEase)
        .Field("destroyOnComplete", &TweenLabel::destroyOnComplete)
        .Field("despawnOnComplete", &TweenLabel::despawnOnComplete);
}

}  // namespace sw::lib
