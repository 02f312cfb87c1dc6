#pragma once
// Sends copies of a pooled template from this object onto a target: `Spread` throws a burst of
// curved flights at once (each after its own random part of `delay`), `Erupt` a stream of straight
// glides `gap` seconds apart. Copies live under one spawn group ("ObjectSpawnGroup", made on first
// use) and go back to the pool when they land.
//
//   erupt.objectPool = Ref<ObjectPool>(ObjectPool::Of(coinTemplate));
//   erupt.target = Ref<Transform>(character);
//   erupt.Spread(8, 0.3f);
//
// Destroying the component stops the stream, returns every copy of its pool and destroys the
// spawn group, so nothing it sent outlives it.

#include <cstdint>

#include "lib/feedback/AudioNode.h"
#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/pool/ObjectPool.h"
#include "platform/scene/TypeRegistry.h"
#include "tween/TweenID.h"

namespace sw::lib {

class ObjectErupt : public platform::Behaviour {
  public:
    static constexpr const char* SPAWN_GROUP_NAME = "ObjectSpawnGroup";

    platform::Ref<platform::ObjectPool> objectPool;
    platform::Ref<platform::Transform> target;
    float spreadRadius = 4;  // control-point distance of the curved flights
    float moveTime = 0.5f;   // seconds of each copy's flight
    // Played once per arrival (Spread) or per spawn (Erupt); optional.
    platform::Ref<AudioNode> audioCom;
    platform::Ref<platform::SceneObject> spawnGroup;
    tween::TweenID eruptTween;

    // `count` copies now, each curving onto the target after a random delay within `delay` seconds.
    void Spread(int count, float delay);
    // `count` copies, the first at the next engine update and then one every `gap` seconds, each
    // gliding straight onto the target. A new stream replaces a running one.
    void Erupt(int count, float gap);
    // Stops the stream, returns every copy of the pool and destroys the spawn group.
    void RemoveSpawnGroup();

    static void Reflect(platform::TypeBuilder<ObjectErupt>& t) {
        t.Field("objectPool", &ObjectErupt::objectPool)
            .Field("target", &ObjectErupt::target)
            .Field("spreadRadius", &ObjectErupt::spreadRadius)
            .Field("moveTime", &ObjectErupt::moveTime)
            .Field("audioCom", &ObjectErupt::audioCom);
    }

  protected:
    void OnDestroy() override;

  private:
    // A copy at this object's position under the spawn group, its old position constraint off;
    // null without a pool or a template.
    platform::SceneObject* SpawnCopy();
    platform::Transform& SpawnGroup();
    void EruptStep();

    int eruptLeft_ = 0;  // spawns still to come in the running stream
};

}  // namespace sw::lib
