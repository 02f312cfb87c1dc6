/*
 * Implements the chained setters that configure a tween, each writing to one of two places. Times,
 * ease, time source, start value and difference go to the slot's record in the engine's table,
 * reached through Hot(); the delay, loop settings, end value and most callbacks stay in the
 * descriptor. The start value, end value and difference are spread over both, so the setters for
 * either end bring the difference up to date. Binding, the float update callback and an immediate
 * update go through the engine.
 */
#include "platform/tween_engine/TweenDescriptor.h"

#include "platform/tween_engine/TweenEngine.h"

namespace sw::platform {

namespace {
// What a descriptor outside the engine's table reads: defaults, never written, since every setter
// of the inert descriptor returns at once.
TweenHot& DetachedHot() {
    static TweenHot detached;
    return detached;
}
}  // namespace

// Looks the record up by slot index on each call, so the descriptor holds no pointer into the
// table.
TweenHot& TweenDescriptor::Hot() {
    return engine_ && !inert_ ? engine_->hot_[index_] : DetachedHot();
}

const TweenHot& TweenDescriptor::Hot() const {
    return engine_ && !inert_ ? engine_->hot_[index_] : DetachedHot();
}

// Has to come before the first write in a setter: without it, Hot() would hand out the shared
// record of defaults, and a write there would show in every detached descriptor. Returning *this
// lets a chain on an inert descriptor run through without effect.
#define SW_TWEEN_SETTER_GUARD \
    if (inert_ || !engine_) return *this

TweenDescriptor& TweenDescriptor::SetDuration(float seconds) {
    SW_TWEEN_SETTER_GUARD;
    Hot().duration = seconds;
    return *this;
}

// Moves the time alone; no value is applied and no callback runs here.
TweenDescriptor& TweenDescriptor::SetElapsed(float seconds) {
    SW_TWEEN_SETTER_GUARD;
    Hot().elapsed = seconds;
    return *this;
}

TweenDescriptor& TweenDescriptor::SetDelay(float seconds) {
    SW_TWEEN_SETTER_GUARD;
    delay_ = seconds;
    return *this;
}

TweenDescriptor& TweenDescriptor::SetEase(TweenEase ease) {
    SW_TWEEN_SETTER_GUARD;
    Hot().ease = ease;
    return *this;
}

TweenDescriptor& TweenDescriptor::SetOvershoot(float overshoot) {
    SW_TWEEN_SETTER_GUARD;
    Hot().overshoot = overshoot;
    return *this;
}

TweenDescriptor& TweenDescriptor::SetPeriod(float period) {
    SW_TWEEN_SETTER_GUARD;
    Hot().period = period;
    return *this;
}

TweenDescriptor& TweenDescriptor::SetLoopOnce() {
    SW_TWEEN_SETTER_GUARD;
    loopKind = TweenLoop::Once;
    // Clears a count left by an earlier SetRepeat or SetLoopPingPong.
    loopCount = 0;
    return *this;
}

TweenDescriptor& TweenDescriptor::SetRepeat(int count) {
    SW_TWEEN_SETTER_GUARD;
    loopCount = count;
    // A count of 0 or 1 leaves a single play as it is, while 3 or -1 turns it into a repeat. A
    // ping-pong stays one and takes the count as round trips.
    if (loopKind == TweenLoop::Once && (count > 1 || count < 0)) loopKind = TweenLoop::Repeat;
    return *this;
}

TweenDescriptor& TweenDescriptor::SetLoopPingPong(int count) {
    SW_TWEEN_SETTER_GUARD;
    loopKind = TweenLoop::PingPong;
    // A count of 0 is taken as one round trip.
    loopCount = count == 0 ? 1 : count;
    return *this;
}

// This setter and the next two share one time source field, so the last one switched on wins.
// Switching one off falls back to scaled time only if that source is the current one: after
// SetUseFrames(true), SetIgnoreTimeScale(false) still leaves the tween counting frames.
TweenDescriptor& TweenDescriptor::SetIgnoreTimeScale(bool ignore) {
    SW_TWEEN_SETTER_GUARD;
    TweenTimeSource& source = Hot().timeSource;
    if (ignore) {
        source = TweenTimeSource::Unscaled;
    } else if (source == TweenTimeSource::Unscaled) {
        source = TweenTimeSource::Scaled;
    }
    return *this;
}

TweenDescriptor& TweenDescriptor::SetUseFrames(bool useFrames) {
    SW_TWEEN_SETTER_GUARD;
    TweenTimeSource& source = Hot().timeSource;
    if (useFrames) {
        source = TweenTimeSource::Frames;
    } else if (source == TweenTimeSource::Frames) {
        source = TweenTimeSource::Scaled;
    }
    return *this;
}

TweenDescriptor& TweenDescriptor::SetUseManualTime(bool useManualTime) {
    SW_TWEEN_SETTER_GUARD;
    TweenTimeSource& source = Hot().timeSource;
    if (useManualTime) {
        source = TweenTimeSource::Manual;
    } else if (source == TweenTimeSource::Manual) {
        source = TweenTimeSource::Scaled;
    }
    return *this;
}

TweenDescriptor& TweenDescriptor::SetOnCompleteOnStart(bool enabled) {
    SW_TWEEN_SETTER_GUARD;
    completeOnStart_ = enabled;
    return *this;
}

TweenDescriptor& TweenDescriptor::SetDestroyOnComplete(bool enabled) {
    SW_TWEEN_SETTER_GUARD;
    destroyOnComplete_ = enabled;
    return *this;
}

TweenDescriptor& TweenDescriptor::Bind(Ref<SceneObject> object) {
    SW_TWEEN_SETTER_GUARD;
    engine_->BindHot(Hot(), std::move(object));
    return *this;
}

TweenDescriptor& TweenDescriptor::SetOnStart(std::function<void()> callback) {
    SW_TWEEN_SETTER_GUARD;
    onStart_ = std::move(callback);
    return *this;
}

TweenDescriptor& TweenDescriptor::SetOnUpdate(std::function<void(float)> callback) {
    SW_TWEEN_SETTER_GUARD;
    TweenHot& hot = Hot();
    // Store is given the slot's present handle along with the callback, and its result must be
    // written back, since the record refers to the callback only through that handle.
    hot.floatUpdate = engine_->floatUpdates_.Store(hot.floatUpdate, std::move(callback));
    return *this;
}

TweenDescriptor& TweenDescriptor::SetOnUpdateColor(std::function<void(Color)> callback) {
    SW_TWEEN_SETTER_GUARD;
    // The flag is shared by the colour, Vector2 and both Vector3 callbacks. An empty callback
    // therefore leaves it as it is, because one of the others may still need it.
    if (callback) Hot().Set(TweenHot::OTHER_UPDATES, true);
    onUpdateColor_ = std::move(callback);
    return *this;
}

TweenDescriptor& TweenDescriptor::SetOnUpdateVector2(std::function<void(Vec2)> callback) {
    SW_TWEEN_SETTER_GUARD;
    if (callback) Hot().Set(TweenHot::OTHER_UPDATES, true);
    onUpdateVector2_ = std::move(callback);
    return *this;
}

TweenDescriptor& TweenDescriptor::SetOnUpdateVector3(std::function<void(Vec3)> callback) {
    SW_TWEEN_SETTER_GUARD;
    if (callback) Hot().Set(TweenHot::OTHER_UPDATES, true);
    onUpdateVector3_ = std::move(callback);
    return *this;
}

// Kept apart from the callback without a parameter, so setting one overload does not replace the
// other.
TweenDescriptor& TweenDescriptor::SetOnUpdateVector3(std::function<void(Vec3, const std::any&)> callback) {
    SW_TWEEN_SETTER_GUARD;
    if (callback) Hot().Set(TweenHot::OTHER_UPDATES, true);
    onUpdateVector3Param_ = std::move(callback);
    return *this;
}

TweenDescriptor& TweenDescriptor::SetOnUpdateParam(std::any param) {
    SW_TWEEN_SETTER_GUARD;
    onUpdateParam = std::move(param);
    return *this;
}

TweenDescriptor& TweenDescriptor::SetOnComplete(std::function<void()> callback) {
    SW_TWEEN_SETTER_GUARD;
    onComplete_ = std::move(callback);
    return *this;
}

// Stored beside the plain completion callback, not in place of it; a tween can hold both.
TweenDescriptor& TweenDescriptor::SetOnComplete(std::function<void(const std::any&)> callback) {
    SW_TWEEN_SETTER_GUARD;
    onCompleteParam_ = std::move(callback);
    return *this;
}

TweenDescriptor& TweenDescriptor::SetOnCompleteParam(std::any param) {
    SW_TWEEN_SETTER_GUARD;
    onCompleteParam = std::move(param);
    return *this;
}

TweenDescriptor& TweenDescriptor::SetFrom(float value) {
    return SetFrom(Vec3{value, 0, 0});
}

// Marks the start as given, which stops Initialise from reading it from the bound object. With an
// end of 10, a start of 4 gives a difference of 6; SetTo does the same sum, so the two can be
// called in either order.
TweenDescriptor& TweenDescriptor::SetFrom(const Vec3& value) {
    SW_TWEEN_SETTER_GUARD;
    TweenHot& hot = Hot();
    hot.from = value;
    hot.diff = to_ - value;
    fromSet_ = true;
    return *this;
}

TweenDescriptor& TweenDescriptor::SetFromColor(const Color& color) {
    // Needed here although SetFrom has its own guard, because the colour is written before that
    // call.
    SW_TWEEN_SETTER_GUARD;
    fromColor_ = color;
    // The blend ratio starts at 0 and SetToColor ends it at 1; y carries the alpha.
    return SetFrom(Vec3{0, color.a, 0});
}

TweenDescriptor& TweenDescriptor::SetTo(float value) {
    return SetTo(Vec3{value, 0, 0});
}

TweenDescriptor& TweenDescriptor::SetTo(const Vec3& value) {
    SW_TWEEN_SETTER_GUARD;
    TweenHot& hot = Hot();
    to_ = value;
    // Uses the start known so far; if the object's own value is read later, Initialise computes
    // the difference again from to_.
    hot.diff = value - hot.from;
    return *this;
}

TweenDescriptor& TweenDescriptor::SetToColor(const Color& color) {
    SW_TWEEN_SETTER_GUARD;
    toColor_ = color;
    return SetTo(Vec3{1, color.a, 0});
}

// Shifts a running tween as a whole: one going from 0 to 10 whose start becomes 5 now heads for
// 15. The start is not marked as given, so before initialisation a value read from the bound
// object can still replace it.
TweenDescriptor& TweenDescriptor::ReplaceFrom(const Vec3& value) {
    SW_TWEEN_SETTER_GUARD;
    Hot().from = value;
    return *this;
}

TweenDescriptor& TweenDescriptor::UpdateNow() {
    SW_TWEEN_SETTER_GUARD;
    engine_->UpdateNowOf(*this);
    return *this;
}

#undef SW_TWEEN_SETTER_GUARD

}  // namespace sw::platform
