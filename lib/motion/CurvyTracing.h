#pragma once
// A curved flight onto a target that may move, without an explicit curve: the flying object gets a
// position constraint with three sources (a start point, a control point lifted away from the
// start, and the target) whose weights three tweens animate. The object sits at their weighted
// average, so it leaves the start, bends toward the control point and lands on the target.
//
//   CurvyTracing::Init(item, anchor).SetTime(0.5f).PlayNextFrame();
//
// With s the share of the flight time T gone (after the delay), r = turnRatio and the family's in
// and out eases: w0 = 1 - In(s); w1 = Out(2s) up to the middle, then back down the same curve;
// w2 = 0 up to s = r, then In((s - r) / (1 - r)). On arrival `callback` runs, then the object is
// placed exactly on the target, the constraint is disabled and the two points are deactivated: they
// stay with the component for its next flight, so that goods flown again and again (pooled copies)
// make no new scene objects per flight, and go when the component goes. The object then goes back to
// `objectPool` when one is set (whatever `destroyOnComplete` says), else it is destroyed when
// `destroyOnComplete` is set, else it stays on the target.
//
// The component stays on the object and serves every later flight; Init and Play during a flight
// restart it from where the object is, and the first flight's arrival never runs. Everything is
// bound to the follower's scene object: if it is destroyed mid-flight, the flight ends silently.

#include <cstdint>
#include <functional>

#include "lib/motion/Ease.h"
#include "platform/constraints/PositionConstraint.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/pool/ObjectPool.h"
#include "platform/scene/TypeRegistry.h"
#include "tween/TweenID.h"

namespace sw::lib {

class CurvyTracing : public platform::Behaviour {
  public:
    platform::Ref<platform::PositionConstraint> positionConstraint;
    platform::Ref<platform::Transform> origin;
    platform::Ref<platform::Transform> mid;
    // Read every frame while flying; must still be alive on arrival.
    platform::Ref<platform::Transform> target;
    float totalTime = 0.5f;  // seconds
    float spreadRadius = 2;  // distance of the control point from the start
    float slerpDir = 0.65f;  // 0: control point in a random direction; 1: straight up
    float turnRatio = 0.1f;  // share of the flight before the target starts to pull
    Ease easeType = Ease::Sine;
    bool destroyOnComplete = false;
    // Runs on arrival, before the object is placed on the target.
    std::function<void()> callback;
    float initDelay = 0;  // seconds before the flight starts
    // Where the object goes back on arrival; kept for later flights of the same object, so a
    // caller that reuses the component for a flight that ends elsewhere clears it.
    platform::Ref<platform::ObjectPool> objectPool;
    tween::TweenID tween0;
    tween::TweenID tween1;
    tween::TweenID tween2;

    [[nodiscard]] platform::TweenEase weight0Ease() const { return EaseType::In(easeType); }
    [[nodiscard]] platform::TweenEase weight1Ease() const { return EaseType::Out(easeType); }
    [[nodiscard]] platform::TweenEase weight2Ease() const { return EaseType::In(easeType); }
    [[nodiscard]] float weight1Time() const { return totalTime * 0.5f; }
    [[nodiscard]] float weight2Time() const { return totalTime - totalTime * turnRatio; }
    [[nodiscard]] float weight2delay() const { return totalTime * turnRatio; }

    // The follower's component (added when missing) with its constraint ready and `target` set.
    // The flight does not start: set what the flight needs, then Play or PlayNextFrame.
    static CurvyTracing& Init(platform::Transform& follower, platform::Transform& target);

    void Play();
    // Plays at the next engine update (a one-frame delayed call bound to the follower), so that
    // whoever got the component from Init can still change it in this frame.
    void PlayNextFrame();
    // Only flights that have not started yet take the new time.
    CurvyTracing& SetTime(float time);
    CurvyTracing& SetDestroyOnComplete(bool state);
    CurvyTracing& SetObjectPool(platform::ObjectPool* pool);

    // Seeds the draw of the control points' directions (shared by every flight), for repeatable
    // runs.
    static void SeedRandom(std::uint32_t seed);

    static void Reflect(platform::TypeBuilder<CurvyTracing>& t);

  protected:
    // The flight points go with the component, so that a flight cut short leaves nothing behind.
    void OnDestroy() override;

  private:
    void InitConstraint();
    void Reset();
    void OnMoveEnd();
    // Between flights the points wait inactive; the next flight wakes them.
    void ParkPoints();
    void DestroyPoints();
    // A flight point under the follower's parent: the live one, or a new empty object.
    platform::Transform& EnsurePoint(platform::Ref<platform::Transform>& point, const char* name);

    std::uint32_t flightSerial_ = 0;  // counts Play calls: tells an arrival that a new flight began
};

}  // namespace sw::lib
