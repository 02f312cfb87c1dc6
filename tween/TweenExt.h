#pragma once
// The stateless timer, tween and event operations of the game. Each takes what it acts on first
// (a component stands for its scene object) and, where it starts or changes a tween, returns the
// descriptor so that engine setters and setTweenId can be chained:
//
//   TweenExt::setTweenId(TweenExt::Every(*this, 0.04f, [this] { Tick(); }).SetOnCompleteOnStart(true),
//                        donateTimer);
//
// Timers and tweens end silently with the scene object they are bound to.

#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/tween_engine/EngineSequence.h"
#include "platform/tween_engine/TweenDescriptor.h"
#include "platform/tween_engine/TweenEventTable.h"
#include "tween/GameEvent.h"
#include "tween/TweenID.h"

namespace sw::platform {
class UIRect;
class UIGroup;
}  // namespace sw::platform

namespace sw::tween {

class SequenceTween;

using platform::Color;
using platform::Component;
using platform::EngineSequence;
using platform::SceneObject;
using platform::Transform;
using platform::TweenDescriptor;
using platform::TweenEvent;
using platform::Vec2;
using platform::Vec3;

class TweenExt {
  public:
    TweenExt() = delete;

    static constexpr float DEFAULT_VALUE_TIME = 0.5f;

    // ---- Events
    static void Add(const Component& owner, GameEvent event, std::function<void(const TweenEvent&)> callback);
    // Wraps the callback in an adapter of its own, so two adds of one callback are two listeners.
    static void Add(const Component& owner, GameEvent event, std::function<void()> callback);
    // A member of the owner itself: adding the same member twice adds one listener.
    template <typename T>
    static void Add(T& owner, GameEvent event, void (T::*method)(const TweenEvent&)) {
        AddListener(
            owner, event, [&owner, method](const TweenEvent& e) { (owner.*method)(e); },
            platform::ListenerKey::Of(&owner, method));
    }
    static void Dispatch(const Component& owner, GameEvent event);
    static void Dispatch(const Component& owner, GameEvent event, std::any data);

    // ---- Timers
    static TweenDescriptor& After(const Component& owner, float delay, std::function<void()> callback);
    static TweenDescriptor& After(const Component& owner, float delay,
                                  std::function<void(const std::any&)> callback);
    static TweenDescriptor& After(SceneObject& owner, float delay, std::function<void()> callback);
    static TweenDescriptor& After(SceneObject& owner, float delay,
                                  std::function<void(const std::any&)> callback);
    // Runs at the end of every period until cancelled.
    static TweenDescriptor& Every(const Component& owner, float period, std::function<void()> callback);

    // ---- Value tweens (0.5 s; the value reaches update callbacks only)
    static TweenDescriptor& Tween(SceneObject& owner, Vec2 range);
    static TweenDescriptor& Tween(SceneObject& owner, float from, float to);
    static TweenDescriptor& Tween(SceneObject& owner, const Color& from, const Color& to);
    static TweenDescriptor& Tween(SceneObject& owner, const Vec3& from, const Vec3& to);
    static TweenDescriptor& Tween(SceneObject& owner, Vec2 from, Vec2 to);
    static TweenDescriptor& Tween(const Component& owner, Vec2 range);
    static TweenDescriptor& Tween(const Component& owner, float from, float to);
    static TweenDescriptor& Tween(const Component& owner, const Color& from, const Color& to);
    static TweenDescriptor& Tween(const Component& owner, const Vec3& from, const Vec3& to);
    static TweenDescriptor& Tween(const Component& owner, Vec2 from, Vec2 to);
    // Fades the object's text from its alpha to `to`.
    static TweenDescriptor& TextAlpha(SceneObject& owner, float to, float time);

    // ---- Descriptor helpers
    // Cancels what the handle names, then stores the descriptor's id in it.
    static TweenDescriptor& setTweenId(TweenDescriptor& descriptor, TweenID& handle);
    // Stores the sequence's id; the previous one is not cancelled.
    static EngineSequence& setTweenId(EngineSequence& sequence, TweenID& handle);
    static TweenDescriptor& bind(TweenDescriptor& descriptor, SceneObject& object);
    static TweenDescriptor& GoToRatio(TweenDescriptor& descriptor, float ratio);
    // Moves by a share of the duration when that stays strictly inside the tween.
    static TweenDescriptor& AddRatio(TweenDescriptor& descriptor, float ratio);
    static TweenDescriptor& flip(TweenDescriptor& descriptor);
    static TweenDescriptor& setOnComplete(TweenDescriptor& descriptor, GameEvent event);
    static TweenDescriptor& startFrom(TweenDescriptor& descriptor, float from);
    static TweenDescriptor& startFrom(TweenDescriptor& descriptor, const Vec3& from);
    static TweenDescriptor& startFrom(TweenDescriptor& descriptor, const Color& from);
    static TweenDescriptor& setRange(TweenDescriptor& descriptor, Vec2 range);
    static TweenDescriptor& setFromAlpha(TweenDescriptor& descriptor, float alpha);
    static TweenDescriptor& setOnUpdateParmaSelf(TweenDescriptor& descriptor);

    // ---- Sequences and stop motion
    static TweenDescriptor& AppendTo(TweenDescriptor& descriptor, SequenceTween& sequence);
    static TweenDescriptor& JoinTo(TweenDescriptor& descriptor, SequenceTween& sequence);
    static TweenDescriptor& UseStopMotion(TweenDescriptor& descriptor);

    // ---- Transform shortcuts. Absolute targets' start values are read when the tween starts;
    // the By forms compute their target from the value at the call.
    static TweenDescriptor& TweenPos(Transform& t, const Vec3& to, float time);
    static TweenDescriptor& TweenPos(platform::UIRect& rect, const Vec3& to, float time);
    static TweenDescriptor& TweenPos(Transform& t, Vec2 to, float time);
    static TweenDescriptor& TweenPos(Transform& t, const std::vector<Vec3>& points, float time);
    static TweenDescriptor& TweenPos(Transform& t, std::shared_ptr<const platform::TweenPath> path,
                                     float time);
    static TweenDescriptor& TweenLocalPos(Transform& t, const Vec3& to, float time);
    static TweenDescriptor& TweenLocalPos(Transform& t, std::shared_ptr<const platform::TweenPath> path,
                                          float time);
    static TweenDescriptor& TweenLocalPosX(Transform& t, float to, float time);
    static TweenDescriptor& TweenLocalPosY(Transform& t, float to, float time);
    static TweenDescriptor& TweenLocalPosZ(Transform& t, float to, float time);
    static TweenDescriptor& TweenPosX(Transform& t, float to, float time);
    static TweenDescriptor& TweenPosY(Transform& t, float to, float time);
    static TweenDescriptor& TweenPosZ(Transform& t, float to, float time);
    static TweenDescriptor& TweenPosSpline(Transform& t, const std::vector<Vec3>& points, float time);
    static TweenDescriptor& TweenPosSpline(Transform& t, std::shared_ptr<const platform::TweenPath> spline,
                                           float time);
    static TweenDescriptor& TweenLocalPosSpline(Transform& t, const std::vector<Vec3>& points, float time);
    static TweenDescriptor& TweenPosBy(Transform& t, const Vec3& offset, float time);
    static TweenDescriptor& TweenPosByX(Transform& t, float offset, float time);
    static TweenDescriptor& TweenPosByY(Transform& t, float offset, float time);
    static TweenDescriptor& TweenPosByZ(Transform& t, float offset, float time);
    static TweenDescriptor& TweenLocalPosBy(Transform& t, const Vec3& offset, float time);
    static TweenDescriptor& TweenLocalPosByX(Transform& t, float offset, float time);
    static TweenDescriptor& TweenLocalPosByY(Transform& t, float offset, float time);
    static TweenDescriptor& TweenLocalPosByZ(Transform& t, float offset, float time);
    static TweenDescriptor& TweenAngle(Transform& t, const Vec3& to, float time);
    static TweenDescriptor& TweenAngle(platform::UIRect& rect, const Vec3& to, float time);
    static TweenDescriptor& TweenAngleLocal(Transform& t, const Vec3& to, float time);
    static TweenDescriptor& TweenAngleX(Transform& t, float to, float time);
    static TweenDescriptor& TweenAngleY(Transform& t, float to, float time);
    static TweenDescriptor& TweenAngleZ(Transform& t, float to, float time);
    static TweenDescriptor& TweenRotateAround(Transform& t, const Vec3& axis, float add, float time);
    static TweenDescriptor& TweenRotateAroundLocal(Transform& t, const Vec3& axis, float add, float time);
    static TweenDescriptor& TweenRotateAroundLocal(platform::UIRect& rect, const Vec3& axis, float add,
                                                   float time);
    static TweenDescriptor& TweenScale(Transform& t, const Vec3& to, float time);
    static TweenDescriptor& TweenScale(platform::UIRect& rect, const Vec3& to, float time);
    static TweenDescriptor& TweenScaleBy(Transform& t, float by, float time);
    static TweenDescriptor& TweenScaleX(Transform& t, float to, float time);
    static TweenDescriptor& TweenScaleY(Transform& t, float to, float time);
    static TweenDescriptor& TweenScaleZ(Transform& t, float to, float time);
    static TweenDescriptor& TweenSize(platform::UIRect& rect, Vec2 to, float time);
    static TweenDescriptor& TweenUIAlpha(platform::UIRect& rect, float to, float time);
    static TweenDescriptor& TweenUIAlpha(platform::UIGroup& group, float to, float time);
    static TweenDescriptor& TweenUITextAlpha(platform::UIRect& rect, float to, float time);
    static TweenDescriptor& FollowDamp(Transform& t, Transform& target, platform::FollowProperty property,
                                       float smoothTime, float maxSpeed);
    static TweenDescriptor& FollowLinear(Transform& t, Transform& target, platform::FollowProperty property,
                                         float moveSpeed);
    static TweenDescriptor& FollowSpring(Transform& t, Transform& target, platform::FollowProperty property,
                                         float smoothTime, float maxSpeed, float friction, float accelRate);
    static TweenDescriptor& FollowBounceOut(Transform& t, Transform& target,
                                            platform::FollowProperty property, float smoothTime,
                                            float maxSpeed, float friction, float accelRate,
                                            float hitDamping);
    static void SetPosX(Transform& t, float value);
    static void SetPosY(Transform& t, float value);
    static void SetPosZ(Transform& t, float value);
    static void SetLocalPosX(Transform& t, float value);
    static void SetLocalPosY(Transform& t, float value);
    static void SetLocalPosZ(Transform& t, float value);
    // The main colour of the material of the object's renderer (white without one).
    [[nodiscard]] static Color GetMaterialColor(const Transform& t);
    // x and z move together over `time`; y rises by `height` for half the time and comes back.
    static EngineSequence& TweenJump(Transform& t, const Vec3& target, float height, float time);

  private:
    static void AddListener(const Component& owner, GameEvent event,
                            std::function<void(const TweenEvent&)> callback, platform::ListenerKey key);
};

}  // namespace sw::tween
