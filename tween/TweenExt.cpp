// Timer, event and descriptor members of TweenExt.

#include "tween/TweenExt.h"

#include "platform/ui/UIText.h"
#include "tween/SequenceTween.h"
#include "tween/TweenEngineAccess.h"
#include "tween/TweenManualTime.h"

namespace sw::tween {

using platform::Ref;
using platform::TweenEngine;

// ---- Events

void TweenExt::AddListener(const Component& owner, GameEvent event,
                           std::function<void(const TweenEvent&)> callback, platform::ListenerKey key) {
    // The event's number is its key in the listener table of the owner's world. The listener is
    // tied to the owner's scene object, not to the component, and the listener key decides whether
    // two adds count as one.
    EngineOf(owner).Events().Add(static_cast<int>(event), Ref<SceneObject>(owner.GetSceneObject()),
                                 std::move(callback), key);
}

void TweenExt::Add(const Component& owner, GameEvent event, std::function<void(const TweenEvent&)> callback) {
    // A std::function cannot be compared with another, so there is no identity to pass and the key
    // stays empty.
    AddListener(owner, event, std::move(callback), {});
}

void TweenExt::Add(const Component& owner, GameEvent event, std::function<void()> callback) {
    // The table takes callbacks with an event argument, so this adapter owns the moved-in callback
    // and drops the event.
    AddListener(owner, event, [callback = std::move(callback)](const TweenEvent&) { callback(); }, {});
}

void TweenExt::Dispatch(const Component& owner, GameEvent event) {
    Dispatch(owner, event, std::any());
}

void TweenExt::Dispatch(const Component& owner, GameEvent event, std::any data) {
    // The owner only selects the engine whose listeners are called; it is not passed on as the
    // sender. The overload without data arrives here with an empty std::any.
    EngineOf(owner).Events().Dispatch(static_cast<int>(event), data);
}

// ---- Timers

TweenDescriptor& TweenExt::After(const Component& owner, float delay, std::function<void()> callback) {
    // Only the scene object is passed on, so the timer is bound to the object and not to this
    // component.
    return After(owner.GetSceneObject(), delay, std::move(callback));
}

TweenDescriptor& TweenExt::After(const Component& owner, float delay,
                                 std::function<void(const std::any&)> callback) {
    return After(owner.GetSceneObject(), delay, std::move(callback));
}

TweenDescriptor& TweenExt::After(SceneObject& owner, float delay, std::function<void()> callback) {
    return EngineOf(owner).DelayedCall(owner, delay, std::move(callback));
}

TweenDescriptor& TweenExt::After(SceneObject& owner, float delay,
                                 std::function<void(const std::any&)> callback) {
    return EngineOf(owner).DelayedCall(owner, delay, std::move(callback));
}

TweenDescriptor& TweenExt::Every(const Component& owner, float period, std::function<void()> callback) {
    // A repeat count of -1 means endless, so one delayed call serves every period and its id stays
    // valid for cancelling.
    return After(owner, period, std::move(callback)).SetRepeat(-1);
}

// ---- Value tweens

TweenDescriptor& TweenExt::Tween(SceneObject& owner, Vec2 range) {
    // A single Vec2 is a pair of scalars: {2, 5} runs a float from 2 to 5, whereas the overload
    // with two Vec2 moves a point.
    return Tween(owner, range.x, range.y);
}

TweenDescriptor& TweenExt::Tween(SceneObject& owner, float from, float to) {
    return EngineOf(owner).Value(owner, from, to, DEFAULT_VALUE_TIME);
}

TweenDescriptor& TweenExt::Tween(SceneObject& owner, const Color& from, const Color& to) {
    return EngineOf(owner).Value(owner, from, to, DEFAULT_VALUE_TIME);
}

TweenDescriptor& TweenExt::Tween(SceneObject& owner, const Vec3& from, const Vec3& to) {
    return EngineOf(owner).Value(owner, from, to, DEFAULT_VALUE_TIME);
}

TweenDescriptor& TweenExt::Tween(SceneObject& owner, Vec2 from, Vec2 to) {
    // Points in the plane travel as Vec3 with z at 0 on both ends, so they share the Vec3 value
    // tween.
    return Tween(owner, Vec3{from.x, from.y, 0}, Vec3{to.x, to.y, 0});
}

TweenDescriptor& TweenExt::Tween(const Component& owner, Vec2 range) {
    return Tween(owner.GetSceneObject(), range);
}

TweenDescriptor& TweenExt::Tween(const Component& owner, float from, float to) {
    return Tween(owner.GetSceneObject(), from, to);
}

TweenDescriptor& TweenExt::Tween(const Component& owner, const Color& from, const Color& to) {
    return Tween(owner.GetSceneObject(), from, to);
}

TweenDescriptor& TweenExt::Tween(const Component& owner, const Vec3& from, const Vec3& to) {
    return Tween(owner.GetSceneObject(), from, to);
}

TweenDescriptor& TweenExt::Tween(const Component& owner, Vec2 from, Vec2 to) {
    return Tween(owner.GetSceneObject(), from, to);
}

TweenDescriptor& TweenExt::TextAlpha(SceneObject& owner, float to, float time) {
    // The engine call takes a Vec3 target, so the single alpha value goes in x.
    return EngineOf(owner).ComponentTween(owner, platform::TweenKind::TextAlpha, Vec3{to, 0, 0}, time);
}

// ---- Descriptor helpers

TweenDescriptor& TweenExt::setTweenId(TweenDescriptor& descriptor, TweenID& handle) {
    // Cancel first: a handle that already names this very descriptor cancels it.
    handle.Cancel();
    // Stored only after the cancel, so that the cancel acts on what the handle named before and
    // the handle ends up naming the new tween.
    handle.ID = descriptor.Id();
    return descriptor;
}

EngineSequence& TweenExt::setTweenId(EngineSequence& sequence, TweenID& handle) {
    handle.ID = sequence.Id();
    return sequence;
}

TweenDescriptor& TweenExt::bind(TweenDescriptor& descriptor, SceneObject& object) {
    return descriptor.Bind(Ref<SceneObject>(object));
}

// The ratio is a share of the whole duration and is not clamped here: 0.25 on a 2 s tween sets the
// elapsed time to 0.5 s. UpdateNow applies the matching value at once. An inert descriptor comes
// back untouched, so a chain can go on.
TweenDescriptor& TweenExt::GoToRatio(TweenDescriptor& descriptor, float ratio) {
    if (descriptor.IsInert()) return descriptor;
    return descriptor.SetElapsed(descriptor.Duration() * ratio).UpdateNow();
}

TweenDescriptor& TweenExt::AddRatio(TweenDescriptor& descriptor, float ratio) {
    if (descriptor.IsInert()) return descriptor;
    const float elapsed = descriptor.Elapsed() + descriptor.Duration() * ratio;
    // On a 2 s tween at 1.5 s, a ratio of 0.2 gives 1.9 s and is applied; 0.25 gives exactly 2 s
    // and the move is dropped, not shortened. The tween therefore cannot be started over or
    // completed by this step.
    if (elapsed > 0 && elapsed < descriptor.Duration()) descriptor.SetElapsed(elapsed).UpdateNow();
    return descriptor;
}

TweenDescriptor& TweenExt::flip(TweenDescriptor& descriptor) {
    // Both ends are copied before either is written, so the second setter still gets the old start
    // value. The elapsed time is left alone.
    const Vec3 from = descriptor.From();
    const Vec3 to = descriptor.To();
    return descriptor.SetFrom(to).SetTo(from);
}

TweenDescriptor& TweenExt::setOnComplete(TweenDescriptor& descriptor, GameEvent event) {
    // The engine is looked up now, when the callback is set, and not again at completion. If no
    // world runs at this moment, completion raises no event.
    TweenEngine* engine = CurrentEngine();
    return descriptor.SetOnComplete(std::function<void(const std::any&)>([engine, event](const std::any&) {
        if (engine) engine->Events().Dispatch(static_cast<int>(event));
    }));
}

TweenDescriptor& TweenExt::startFrom(TweenDescriptor& descriptor, float from) {
    // UpdateNow makes the new start value show at once, without waiting for the next engine
    // update.
    return descriptor.SetFrom(from).UpdateNow();
}

TweenDescriptor& TweenExt::startFrom(TweenDescriptor& descriptor, const Vec3& from) {
    return descriptor.SetFrom(from).UpdateNow();
}

TweenDescriptor& TweenExt::startFrom(TweenDescriptor& descriptor, const Color& from) {
    return descriptor.SetFromColor(from).UpdateNow();
}

TweenDescriptor& TweenExt::setRange(TweenDescriptor& descriptor, Vec2 range) {
    // Scalars live in x of the descriptor's vectors: {2, 5} sets the start to 2 and the target to
    // (5, 0, 0).
    return descriptor.SetFrom(range.x).SetTo(Vec3{range.y, 0, 0});
}

TweenDescriptor& TweenExt::setFromAlpha(TweenDescriptor& descriptor, float alpha) {
    // The start alpha is carried in y of the start vector, unlike a scalar range, which uses x.
    return descriptor.ReplaceFrom(Vec3{0, alpha, 0});
}

TweenDescriptor& TweenExt::setOnUpdateParmaSelf(TweenDescriptor& descriptor) {
    // The descriptor's own address becomes the callback parameter, which lets an update callback
    // reach the tween that runs it.
    return descriptor.SetOnUpdateParam(&descriptor);
}

// ---- Sequences and stop motion

TweenDescriptor& TweenExt::AppendTo(TweenDescriptor& descriptor, SequenceTween& sequence) {
    // The descriptor is returned, not the sequence, so further chained setters still act on the
    // tween.
    sequence.AppendTween(descriptor);
    return descriptor;
}

TweenDescriptor& TweenExt::JoinTo(TweenDescriptor& descriptor, SequenceTween& sequence) {
    sequence.JoinTween(descriptor);
    return descriptor;
}

TweenDescriptor& TweenExt::UseStopMotion(TweenDescriptor& descriptor) {
    // Initialised on demand before the tween is switched to manual time, so callers need no setup
    // call of their own.
    TweenManualTime::LazyInit();
    return descriptor.SetUseManualTime(true);
}

}  // namespace sw::tween
