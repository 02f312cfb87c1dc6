#pragma once
// The engine's record of one running tween. Game code gets a reference from the engine when it
// starts a tween, chains setters on it within the same frame, and keeps only the id (a reference
// to a finished tween's slot would name whatever tween reuses the slot next).
//
// Values: a tween moves a vector from `from` to `to` (diff = to - from). Float tweens use x; colour
// tweens use x as the blend ratio between their two colours (0 to 1) and y as the alpha. Moves of
// the bound object read their start value when they start (after the delay) unless SetFrom gave
// one.
//
// What the per-frame pass reads every frame (times, values, ease, kind, the bound object) lives in
// the engine's table of hot records (TweenHot.h) and is reached through the accessors below, and
// the float update callback lives in the engine's table of them (TweenFloatCallbacks.h); the
// descriptor itself keeps the other callbacks, the loop settings, the delay and the state of the
// rarer kinds.
//
// Setters on the inert descriptor (handed out when every slot is taken) do nothing.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/tween_engine/TweenEase.h"
#include "platform/tween_engine/TweenHot.h"
#include "platform/tween_engine/TweenPath.h"
#include "platform/tween_engine/TweenTypes.h"

namespace sw::platform {

class TweenEngine;

// Each descriptor starts a cache line, with what the pass reads of one at the end of a play.
class alignas(64) TweenDescriptor {
    TweenEngine* engine_ = nullptr;
    int generation_ = 0;
    std::uint16_t index_ = 0;
    bool inert_ = false;

  public:
    TweenDescriptor() = default;
    TweenDescriptor(const TweenDescriptor&) = delete;
    TweenDescriptor& operator=(const TweenDescriptor&) = delete;
    TweenDescriptor(TweenDescriptor&&) = default;
    TweenDescriptor& operator=(TweenDescriptor&&) = default;

    // The unique id: slot index in bits 0-15, generation in bits 16-30. -1 for the inert one.
    [[nodiscard]] int Id() const { return inert_ ? -1 : (generation_ << 16) | index_; }
    [[nodiscard]] bool IsInert() const { return inert_; }
    [[nodiscard]] TweenKind Kind() const { return Hot().kind; }
    [[nodiscard]] const Ref<SceneObject>& BoundObject() const { return Hot().owner; }
    [[nodiscard]] TweenEase Ease() const { return Hot().ease; }
    [[nodiscard]] float Overshoot() const { return Hot().overshoot; }
    [[nodiscard]] float Period() const { return Hot().period; }
    [[nodiscard]] TweenTimeSource TimeSource() const { return Hot().timeSource; }
    [[nodiscard]] bool HasStarted() const { return Hot().Has(TweenHot::STARTED); }
    // True during the backward half of a ping-pong round trip.
    [[nodiscard]] bool IsPlayingBackward() const { return Hot().Has(TweenHot::BACKWARD); }

    // Seconds (frames when counting frames) of one play; of one way for ping-pong.
    [[nodiscard]] float Duration() const { return Hot().duration; }
    // How far the tween is into its current play: from 0 to the duration, and on the way back of
    // a ping-pong round trip from the duration down to 0, so that elapsed / duration is always the
    // point shown.
    [[nodiscard]] float Elapsed() const { return Hot().elapsed; }
    // Left of the delay before the tween starts.
    [[nodiscard]] float Delay() const { return delay_; }
    [[nodiscard]] const Vec3& From() const { return Hot().from; }
    [[nodiscard]] const Vec3& To() const { return to_; }
    [[nodiscard]] const Vec3& Diff() const { return Hot().diff; }

    TweenDescriptor& SetDuration(float seconds);
    // Takes effect at the next step (see Elapsed for what it means on a ping-pong's way back).
    TweenDescriptor& SetElapsed(float seconds);
    TweenDescriptor& SetDelay(float seconds);
    TweenDescriptor& SetEase(TweenEase ease);
    TweenDescriptor& SetOvershoot(float overshoot);
    TweenDescriptor& SetPeriod(float period);
    TweenDescriptor& SetLoopOnce();
    // Plays `count` times in all (-1 for ever); a tween playing once becomes a repeating one.
    TweenDescriptor& SetRepeat(int count);
    // `count` round trips (there and back), -1 for ever.
    TweenDescriptor& SetLoopPingPong(int count = -1);
    TweenDescriptor& SetIgnoreTimeScale(bool ignore);
    TweenDescriptor& SetUseFrames(bool useFrames);
    TweenDescriptor& SetUseManualTime(bool useManualTime);
    // Also runs the completion callbacks once when the tween starts.
    TweenDescriptor& SetOnCompleteOnStart(bool enabled);
    TweenDescriptor& SetDestroyOnComplete(bool enabled);
    // Binds the tween to an object: the tween ends silently at the engine update after the object
    // is destroyed.
    TweenDescriptor& Bind(Ref<SceneObject> object);

    TweenDescriptor& SetOnStart(std::function<void()> callback);
    // Float kinds get their value; other kinds the eased progress.
    TweenDescriptor& SetOnUpdate(std::function<void(float)> callback);
    // Colour kinds only, and never on an update whose own frame time is zero.
    TweenDescriptor& SetOnUpdateColor(std::function<void(Color)> callback);
    TweenDescriptor& SetOnUpdateVector2(std::function<void(Vec2)> callback);
    TweenDescriptor& SetOnUpdateVector3(std::function<void(Vec3)> callback);
    // Gets the on-update parameter as well.
    TweenDescriptor& SetOnUpdateVector3(std::function<void(Vec3, const std::any&)> callback);
    TweenDescriptor& SetOnUpdateParam(std::any param);
    TweenDescriptor& SetOnComplete(std::function<void()> callback);
    // Gets the completion parameter (empty unless set).
    TweenDescriptor& SetOnComplete(std::function<void(const std::any&)> callback);
    TweenDescriptor& SetOnCompleteParam(std::any param);

    // Set-from and set-to recompute the difference.
    TweenDescriptor& SetFrom(float value);
    TweenDescriptor& SetFrom(const Vec3& value);
    TweenDescriptor& SetFromColor(const Color& color);
    TweenDescriptor& SetTo(float value);
    TweenDescriptor& SetTo(const Vec3& value);
    TweenDescriptor& SetToColor(const Color& color);
    // Writes the start vector alone and leaves the difference as it was. A tween that has not
    // started yet recomputes the difference when it starts.
    TweenDescriptor& ReplaceFrom(const Vec3& value);

    // One update step now, outside the engine's pass, with the current frame time of the tween's
    // time source: elapsed += step (-= on a ping-pong's way back; clamped to the play), the eased
    // value is applied and the update callbacks run; reaching the end does the loop's
    // bookkeeping. Completion callbacks never run here: a tween that has played its last loop
    // completes, and a repeating call whose period ended is called, at the next engine update
    // (unless cancelled before). A tween still in its delay only shows its start value.
    TweenDescriptor& UpdateNow();

    // Fields the tween layer reads and writes directly (none of them is read by the pass).
    TweenLoop loopKind = TweenLoop::Once;
    int loopCount = 0;  // plays (round trips) left; -1 for ever
    std::any onUpdateParam;
    std::any onCompleteParam;

  private:
    friend class TweenEngine;
    friend struct TweenProperty;  // the per-kind state of rotations, paths and colour blends
    struct Follow {
        Ref<Transform> target;
        FollowProperty property = FollowProperty::Position;
        FollowKind kind = FollowKind::Damp;
        float smoothTime = 0.2f;
        float maxSpeed = -1;
        float moveSpeed = 2;
        float friction = 2;
        float accelRate = 0.5f;
        float hitDamping = 0.9f;
        Vec3 velocity{0, 0, 0};
        float alphaVelocity = 0;  // colour follows: the alpha's own
    };

    // The slot's hot record; the inert descriptor and one that belongs to no engine have a
    // record of defaults that nothing writes.
    [[nodiscard]] TweenHot& Hot();
    [[nodiscard]] const TweenHot& Hot() const;

    bool fromSet_ = false;      // `from` is given, not read from the object at the start
    bool initialised_ = false;  // start value and difference are in place
    bool completeOnStart_ = false;
    bool destroyOnComplete_ = false;
    bool localSpace_ = false;  // paths: local instead of world coordinates
    int pendingPeriods_ = 0;   // periods a repeating call ended outside the pass, not yet called
    float delay_ = 0;          // left before the tween starts
    Vec3 to_{0, 0, 0};
    Color fromColor_{};
    Color toColor_{};
    Vec3 axis_{0, 1, 0};   // rotate-around kinds
    float lastAngle_ = 0;  // rotate-around kinds: the angle already applied
    std::shared_ptr<const TweenPath> path_;
    std::unique_ptr<Follow> follow_;

    std::function<void()> onStart_;
    std::function<void(Color)> onUpdateColor_;
    std::function<void(Vec2)> onUpdateVector2_;
    std::function<void(Vec3)> onUpdateVector3_;
    std::function<void(Vec3, const std::any&)> onUpdateVector3Param_;
    std::function<void()> onComplete_;
    std::function<void(const std::any&)> onCompleteParam_;
};

}  // namespace sw::platform
