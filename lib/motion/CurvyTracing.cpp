/*
 * Flies an object by animating the weights of a three-source position constraint. Init readies the
 * component and its constraint; Play rewinds everything through Reset, then starts three tweens on
 * the follower's object, each writing one source weight through WriteWeight. The first tween also
 * carries the arrival: its completion calls OnMoveEnd, which runs the callback, settles the object
 * and parks the points. Reset hands the target to the constraint, so target has to be set before
 * Play.
 */
#include "lib/motion/CurvyTracing.h"

#include <random>

#include "lib/motion/DirectionMath.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "tween/TweenExt.h"

namespace sw::lib {

using platform::PositionConstraint;
using platform::Ref;
using platform::SceneObject;
using platform::Transform;
using platform::Vec3;
using tween::TweenExt;

namespace {
// Slots in the constraint's source list. Reset fills them and the tweens write weights by the same
// numbers, so the two must agree.
constexpr int SOURCE_COUNT = 3;
constexpr int ORIGIN_SOURCE = 0;
constexpr int MID_SOURCE = 1;
constexpr int TARGET_SOURCE = 2;

// One generator serves every flight, and its seed is fixed: a run that starts its flights in the
// same order draws the same directions.
std::mt19937& DirectionRandom() {
    static std::mt19937 random(0x5eed);
    return random;
}

// Writes one source weight from a weight tween. The component is looked up by id, since it may be
// destroyed on its own while its object (to which the tween is bound) lives on.
void WriteWeight(const Ref<CurvyTracing>& self, int source, float value) {
    CurvyTracing* tracing = self.Get();
    if (!tracing) return;
    if (PositionConstraint* constraint = tracing->positionConstraint.Get())
        constraint->SetSourceWeight(source, value);
}
}  // namespace

void CurvyTracing::SeedRandom(std::uint32_t seed) {
    DirectionRandom().seed(seed);
}

// The callback is not among these fields, so code has to set it, even on a component configured in
// a scene.
void CurvyTracing::Reflect(platform::TypeBuilder<CurvyTracing>& t) {
    t.Field("positionConstraint", &CurvyTracing::positionConstraint)
        .Field("origin", &CurvyTracing::origin)
        .Field("mid", &CurvyTracing::mid)
        .Field("target", &CurvyTracing::target)
        .Field("totalTime", &CurvyTracing::totalTime)
        .Field("spreadRadius", &CurvyTracing::spreadRadius)
        .Field("slerpDir", &CurvyTracing::slerpDir)
        .Field("turnRatio", &CurvyTracing::turnRatio)
        .Field("easeType", &CurvyTracing::easeType)
        .Field("destroyOnComplete", &CurvyTracing::destroyOnComplete)
        .Field("initDelay", &CurvyTracing::initDelay)
        .Field("objectPool", &CurvyTracing::objectPool);
}

CurvyTracing& CurvyTracing::Init(Transform& follower, Transform& target) {
    SceneObject& object = follower.GetSceneObject();
    CurvyTracing* tracing = object.GetComponent<CurvyTracing>();
    if (!tracing) tracing = &object.AddComponent<CurvyTracing>();
    tracing->InitConstraint();
    tracing->target = Ref<Transform>(target);
    return *tracing;
}

// The points are siblings of the follower, not children: a child would move along with the
// follower and drag the constraint's average with it. A newly made point is stored back through
// the reference, so the next flight finds it.
Transform& CurvyTracing::EnsurePoint(Ref<Transform>& point, const char* name) {
    Transform* parent = GetTransform().Parent();
    if (Transform* live = point.Get()) {
        // The follower may have changed parents since the last flight.
        if (live->Parent() != parent) live->SetParent(parent);
        live->GetSceneObject().SetActive(true);
        return *live;
    }
    Transform& created = GetWorld().CreateObject(name, parent).GetTransform();
    point = Ref<Transform>(created);
    return created;
}

// Takes over a PositionConstraint already on the object before adding one, so repeated calls do
// not stack constraints.
void CurvyTracing::InitConstraint() {
    SceneObject& object = GetSceneObject();
    if (!positionConstraint) {
        PositionConstraint* existing = object.GetComponent<PositionConstraint>();
        positionConstraint =
            Ref<PositionConstraint>(existing ? existing : &object.AddComponent<PositionConstraint>());
    }
    PositionConstraint& constraint = *positionConstraint;
    constraint.SetEnabled(true);
    constraint.translationAtRest = GetTransform().Position();
    constraint.translationOffset = Vec3{0, 0, 0};
    // Adds only what is lacking: a constraint that already has one source gets two empty ones, so
    // that Reset can set all three slots by index.
    while (constraint.SourceCount() < SOURCE_COUNT)
        constraint.AddSource({Ref<Transform>(), 0});
    EnsurePoint(origin, "CurvyTracingOrigin");
    EnsurePoint(mid, "CurvyTracingMid");
    constraint.weight = 1;
    constraint.locked = true;
    constraint.constraintActive = true;
}

void CurvyTracing::Reset() {
    // The old tweens go first; otherwise they would keep writing weights into the new flight, and
    // the old completion would end it early.
    tween0.Cancel();
    tween1.Cancel();
    tween2.Cancel();
    // Play may come without Init (a component configured in a scene, or one whose last flight has
    // landed): make sure the pieces exist and the constraint is on.
    if (!positionConstraint || !positionConstraint->IsEnabled() ||
        positionConstraint->SourceCount() < SOURCE_COUNT || !origin || !mid)
        InitConstraint();
    // Points parked by the last arrival wake up under the follower's present parent.
    EnsurePoint(origin, "CurvyTracingOrigin");
    EnsurePoint(mid, "CurvyTracingMid");
    PositionConstraint& constraint = *positionConstraint;
    constraint.weight = 1;
    // Weights 1, 0, 0 with the origin at the follower's own position hold the object where it is
    // until the delay is over, so a restart in mid-flight does not jump.
    constraint.SetSource(ORIGIN_SOURCE, {origin, 1});
    constraint.SetSource(MID_SOURCE, {mid, 0});
    constraint.SetSource(TARGET_SOURCE, {target, 0});
    const Vec3 start = GetTransform().Position();
    origin->SetPosition(start);
    // With the defaults, a horizontal draw is 90 degrees from up and turns 0.65 of that, ending
    // 58.5 degrees above the horizon; at radius 2 the control point then lies about 1.7 up and
    // 1.05 to the side.
    const Vec3 lift = SlerpUnit(RandomUnitVector(DirectionRandom()), platform::VEC3_UP, slerpDir);
    mid->SetPosition(start + spreadRadius * lift);
}

void CurvyTracing::Play() {
    // Raised before anything else, so that an OnMoveEnd whose callback called Play sees a
    // different number when the callback returns.
    ++flightSerial_;
    Reset();
    SceneObject& object = GetSceneObject();
    const Ref<CurvyTracing> self(this);
    const float d = initDelay;
    const float time = totalTime;

    // This tween spans the whole flight and is therefore the one that reports arrival. With
    // totalTime 0.5 and turnRatio 0.1, it runs 0.5 s, the middle weight rises for 0.25 s and falls
    // for 0.25 s, and the target weight waits 0.05 s and rises for 0.45 s. All three end together
    // at weights 0, 0, 1.
    TweenExt::setTweenId(TweenExt::Tween(object, 1.0f, 0.0f)
                             .SetDelay(d)
                             .SetDuration(time)
                             .SetEase(weight0Ease())
                             .SetOnUpdate([self](float v) { WriteWeight(self, ORIGIN_SOURCE, v); })
                             .SetOnComplete([self] {
                                 if (CurvyTracing* tracing = self.Get()) tracing->OnMoveEnd();
                             }),
                         tween0);
    TweenExt::setTweenId(TweenExt::Tween(object, 0.0f, 1.0f)
                             .SetDelay(d)
                             .SetDuration(weight1Time())
                             .SetEase(weight1Ease())
                             .SetLoopPingPong(1)
                             .SetOnUpdate([self](float v) { WriteWeight(self, MID_SOURCE, v); }),
                         tween1);
    // Delay and duration both derive from turnRatio and add up to totalTime; changing one alone
    // would make the target weight finish before or after the arrival.
    TweenExt::setTweenId(TweenExt::Tween(object, 0.0f, 1.0f)
                             .SetDelay(d + weight2delay())
                             .SetDuration(weight2Time())
                             .SetEase(weight2Ease())
                             .SetOnUpdate([self](float v) { WriteWeight(self, TARGET_SOURCE, v); }),
                         tween2);
}

void CurvyTracing::PlayNextFrame() {
    const Ref<CurvyTracing> self(this);
    // SetUseFrames makes the 1.0 count frames, not seconds. The call's id is not kept, so Reset
    // does not cancel it: a Play made in the meantime is restarted when the call fires.
    TweenExt::After(GetSceneObject(), 1.0f, [self] {
        if (CurvyTracing* tracing = self.Get()) tracing->Play();
    }).SetUseFrames(true);
}

CurvyTracing& CurvyTracing::SetTime(float time) {
    totalTime = time;
    return *this;
}

CurvyTracing& CurvyTracing::SetDestroyOnComplete(bool state) {
    destroyOnComplete = state;
    return *this;
}

CurvyTracing& CurvyTracing::SetObjectPool(platform::ObjectPool* pool) {
    objectPool = platform::Ref<platform::ObjectPool>(pool);
    return *this;
}

void CurvyTracing::OnMoveEnd() {
    const Ref<CurvyTracing> self(this);
    // Remembered before the callback for comparison afterwards: if flight 4 arrives and its
    // callback calls Play, the counter reads 5 and the rest of this arrival is skipped.
    // PlayNextFrame raises the counter only later, so there the arrival still runs to its end.
    const std::uint32_t flight = flightSerial_;
    if (callback) {
        // A copy: the callback may start the next flight and replace itself. Then that flight owns
        // the object, the constraint and the points, and this arrival is over.
        const std::function<void()> arrival = callback;
        arrival();
        // The order matters: the callback may have destroyed this component, and flightSerial_ may
        // be read only once self is known to be alive.
        if (!self || flightSerial_ != flight) return;
    }
    if (Transform* goal = target.Get()) {
        GetTransform().SetPosition(goal->Position());
    } else {
        platform::LogError(
            "CurvyTracing on '{}': the target is gone at arrival; the object stays where it is",
            GetSceneObject().GetName());
    }
    // A constraint left on would go on holding the object. Reset notices the disabled state and
    // has InitConstraint switch it on again for the next flight.
    if (PositionConstraint* constraint = positionConstraint.Get()) constraint->SetEnabled(false);
    ParkPoints();
    if (platform::ObjectPool* pool = objectPool.Get()) {
        pool->Despawn(GetSceneObject());
    } else if (destroyOnComplete) {
        GetWorld().Destroy(&GetSceneObject());
    }
}

void CurvyTracing::ParkPoints() {
    if (Transform* point = origin.Get()) point->GetSceneObject().SetActive(false);
    if (Transform* point = mid.Get()) point->GetSceneObject().SetActive(false);
}

// As siblings of the follower, the points would outlive it, so they have to be destroyed by name
// here.
void CurvyTracing::DestroyPoints() {
    platform::World& world = GetWorld();
    if (Transform* point = origin.Get()) world.Destroy(&point->GetSceneObject());
    if (Transform* point = mid.Get()) world.Destroy(&point->GetSceneObject());
    // Forgotten at once: a flight started later in this frame must not pick up the doomed points.
    origin.Reset();
    mid.Reset();
}

void CurvyTracing::OnDestroy() {
    DestroyPoints();
}

}  // namespace sw::lib
