/*
 * Launches pooled copies at a target in two ways that share SpawnCopy and the lazily made spawn
 * group. Spread starts its flights in one loop, and CurvyTracing gets the pool along with the
 * flight settings. Erupt sets a countdown and a repeating tween, and EruptStep spends one count
 * per tick until it cancels that tween.
 */
#include "lib/motion/ObjectErupt.h"

#include "lib/motion/CurvyTracing.h"
#include "lib/motion/Tracing.h"
#include "lib/util/GameUtil.h"
#include "platform/constraints/PositionConstraint.h"
#include "platform/core/World.h"
#include "tween/TweenExt.h"

namespace sw::lib {

using platform::Ref;
using platform::SceneObject;
using platform::Transform;
using tween::TweenExt;

platform::Transform& ObjectErupt::SpawnGroup() {
    if (SceneObject* group = spawnGroup.Get()) return group->GetTransform();
    SceneObject& created = GetWorld().CreateObject(SPAWN_GROUP_NAME);
    spawnGroup = Ref<SceneObject>(created);
    return created.GetTransform();
}

SceneObject* ObjectErupt::SpawnCopy() {
    platform::ObjectPool* pool = objectPool.Get();
    if (!pool) return nullptr;
    SceneObject* copy =
        pool->Spawn(GetTransform().Position(), glm::identity<platform::Quat>(), &SpawnGroup());
    if (!copy) return nullptr;
    // A reused copy may still ride on the constraint of its last flight.
    if (platform::PositionConstraint* constraint = copy->GetComponent<platform::PositionConstraint>())
        constraint->SetEnabled(false);
    return copy;
}

void ObjectErupt::Spread(int count, float delay) {
    Transform* goal = target.Get();
    if (!goal) return;
    // The callback holds its own reference to the node and nothing of this component, so changing
    // audioCom later does not affect flights already launched.
    const Ref<AudioNode> sound = audioCom;
    for (int i = 0; i < count; ++i) {
        SceneObject* copy = SpawnCopy();
        if (!copy) return;
        CurvyTracing& flight = CurvyTracing::Init(copy->GetTransform(), *goal);
        flight.SetObjectPool(objectPool.Get());
        flight.spreadRadius = spreadRadius;
        flight.totalTime = moveTime;
        flight.initDelay = GameUtil::Random({0, 1}) * delay;
        flight.callback = [sound] {
            if (AudioNode* node = sound.Get()) node->Play();
        };
        flight.Play();
    }
}

void ObjectErupt::Erupt(int count, float gap) {
    // Cancelling comes first, so a count of zero or less still stops a running stream.
    eruptTween.Cancel();
    eruptLeft_ = count;
    if (count <= 0) return;
    // The stream counts its own spawns: an engine repeat count of one or less would not stop it.
    TweenExt::setTweenId(TweenExt::Every(*this, gap, [this] { EruptStep(); }).SetOnCompleteOnStart(true),
                         eruptTween);
}

void ObjectErupt::EruptStep() {
    if (eruptLeft_ <= 0) return;
    // The count drops before the spawn is tried, so a tick without a target or copy still uses its
    // turn and the stream ends after count ticks.
    if (--eruptLeft_ == 0) eruptTween.Cancel();
    if (AudioNode* node = audioCom.Get()) node->Play();
    Transform* goal = target.Get();
    SceneObject* copy = goal ? SpawnCopy() : nullptr;
    if (!copy) return;
    Tracing::To(copy->GetTransform(), *goal).SetDuration(moveTime).SetEase(platform::TweenEase::InCubic);
    // The delay equals the glide's duration, so the copy goes back as it arrives.
    objectPool->Despawn(*copy, moveTime);
}

void ObjectErupt::RemoveSpawnGroup() {
    // The stream stops first so that no later tick makes a new group. DespawnAll covers the whole
    // pool, including copies that other users of it spawned.
    eruptTween.Cancel();
    eruptLeft_ = 0;
    if (platform::ObjectPool* pool = objectPool.Get()) pool->DespawnAll();
    if (SceneObject* group = spawnGroup.Get()) GetWorld().Destroy(group);
    spawnGroup.Reset();
}

void ObjectErupt::OnDestroy() {
    RemoveSpawnGroup();
}

}  // namespace sw::lib
