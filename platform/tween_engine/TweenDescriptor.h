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
// Setters on the inert descriptor (handed out when every slot is taken) do nothing.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/tween_engine/TweenEase.h"
#include "platform/tween_engine/TweenPath.h"
#include "platform/tween_engine/TweenTypes.h"

namespace sw::platform {

class TweenEngine;

class TweenDescriptor {
  public:
    TweenDescriptor() = default;
    TweenDescriptor(const TweenDescriptor&) = delete;
    TweenDescriptor& operator=(const TweenDescriptor&) = delete;
    TweenDescriptor(TweenDescriptor&&) = default;
    TweenDescriptor& operator=(TweenDescriptor&&) = default;

    // The unique id: slot index in bits 0-15, generation in bits 16-30. -1 for the inert one.
    [[nodiscard]] int Id() const { return inert_ ? -1 : (generation_ << 16) | index_; }
    [[nodiscard]] bool IsInert() const { return inert_; }
    [[nodiscard]] TweenKind Kind() const { return kind_; }
    [[nodiscard]] const Ref<SceneObject>& BoundObject() const { return owner_; }
    [[nodiscard]] TweenEase Ease() const { return ease_; }
    [[nodiscard]] float Overshoot() const { return overshoot_; }
    [[nodiscard]] float Period() const { return period_; }
    [[nodiscard]] TweenTimeSource TimeSource() const { return timeSource_; }
    [[nodiscard]] bool HasStarted() const { return started_; }
    // True during the backward half of a ping-pong round trip.
    [[nodiscard]] bool IsPlayingBackward() const { return backward_; }

    TweenDescriptor& SetDuration(float seconds);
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

    // One update step now, outside the engine's pass, with the current frame time of the tween's
    // time source: elapsed += step (clamped to the duration), the eased value is applied and the
    // update callbacks run; reaching the end does the loop's bookkeeping. Completion callbacks
    // never run here: a tween that has played its last loop completes at the next engine update
    // (unless cancelled before). A tween still in its delay only shows its start value.
    TweenDescriptor& UpdateNow();

    // Fields the tween layer reads and writes directly.
    float duration = 0;  // seconds (frames when counting frames)
    float elapsed = 0;   // into the current play (round-trip half for ping-pong)
    float delay = 0;     // left before the tween starts
    TweenLoop loopKind = TweenLoop::Once;
    int loopCount = 0;  // plays (round trips) left; -1 for ever
    Vec3 from{0, 0, 0};
    Vec3 to{0, 0, 0};
    Vec3 diff{0, 0, 0};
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

    TweenEngine* engine_ = nullptr;
    Ref<SceneObject> owner_;
    TweenKind kind_ = TweenKind::Callback;
    TweenEase ease_ = TweenEase::Linear;
    TweenTimeSource timeSource_ = TweenTimeSource::Scaled;
    std::uint16_t index_ = 0;
    int generation_ = 0;
    std::uint64_t createdPass_ = 0;
    float overshoot_ = TWEEN_DEFAULT_OVERSHOOT;
    float period_ = TWEEN_DEFAULT_PERIOD;
    bool inert_ = false;
    bool fromSet_ = false;      // `from` is given, not read from the object at the start
    bool initialised_ = false;  // start value and difference are in place
    bool started_ = false;      // the delay is over and the on-start work is done
    bool backward_ = false;
    bool finished_ = false;  // played its last loop; completes at the next engine update
    bool completeOnStart_ = false;
    bool destroyOnComplete_ = false;
    bool localSpace_ = false;  // paths: local instead of world coordinates
    Color fromColor_{};
    Color toColor_{};
    Vec3 axis_{0, 1, 0};   // rotate-around kinds
    float lastAngle_ = 0;  // rotate-around kinds: the angle already applied
    std::shared_ptr<const TweenPath> path_;
    std::unique_ptr<Follow> follow_;

    std::function<void()> onStart_;
    std::function<void(float)> onUpdateFloat_;
    std::function<void(Color)> onUpdateColor_;
    std::function<void(Vec2)> onUpdateVector2_;
    std::function<void(Vec3)> onUpdateVector3_;
    std::function<void(Vec3, const std::any&)> onUpdateVector3Param_;
    std::function<void()> onComplete_;
    std::function<void(const std::any&)> onCompleteParam_;
};

}  // namespace sw::platform
