#pragma once
// One unit of a resource as a thing in the world: a crate, a coin, a candy. Every unit the player
// owns or a facility stocks is one of these, and it is always in exactly one place: on the carried
// stack, in a facility's pile, in flight (detached, owned by its flight), loose on the ground, or
// used up at the end of a flight that delivers it into a facility.
//
// Items change hands by flying: FlyToTarget detaches the item and returns its curved flight, which
// starts on the next frame, so the caller can still shorten it:
//
//   item.FlyToTarget(pileCell).SetTime(0.5f);
//   item.FlyToUseUp(machineInput);   // the item is used up on arrival
//
// Items come from one object pool per catalogue item: a used-up item goes back to it and the next
// Spawn of that kind takes it out again, so a long game stops making scene objects for its goods.
//
// On arrival the item becomes a child of the target with no local rotation.

#include "game/economy/ResourceType.h"
#include "lib/motion/CurvyTracing.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/pool/ObjectPool.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::game {

class ResourceObject : public platform::Behaviour {
  public:
    // The flight every hand-over starts with: a short hop with its control point straight above
    // the start, the target pulling from the first frame.
    static constexpr float FLIGHT_TIME = 0.3f;
    static constexpr float FLIGHT_SPREAD_RADIUS = 8;
    static constexpr float FLIGHT_SLERP_DIR = 1;
    static constexpr float FLIGHT_TURN_RATIO = 0;

    ResourceType type = ResourceType::None;
    // The pickup zone may take the item (false while a dropped item settles, and once taken).
    bool isPickable = true;
    // On arrival, show the kind's product model at the target (goods handed to a customer).
    bool spawnProduct = false;
    // On arrival, play a tap on the device (items landing on the player's stack).
    bool taptic = false;
    // Where the current flight ends.
    platform::Ref<platform::Transform> target;
    // The pool the item came from; none for an item placed in a scene.
    platform::Ref<platform::ObjectPool> pool;

    // A live copy of the catalogue's item for `kind` as a child of `parent`, at its origin. Null
    // when the catalogue has no item for the kind, or its template carries no ResourceObject (a
    // level setup error, logged; the useless copy is destroyed).
    static ResourceObject* Spawn(ResourceType kind, platform::Transform& parent);
    // The same under `parent`, or as a root when null, keeping the catalogue item's local pose.
    static ResourceObject* Spawn(ResourceType kind, platform::Transform* parent);

    // Detaches the item (keeping its world pose) and returns its flight onto `destination`, set up
    // but not started: it starts on the next frame.
    lib::CurvyTracing& FlyToTarget(platform::Transform& destination);
    // FlyToTarget for a delivery into a facility: on arrival the item is used up (Discard).
    lib::CurvyTracing& FlyToUseUp(platform::Transform& destination);
    // Ends the item now: back to its pool, or destroyed (at the end of the frame) without one.
    void Discard();
    // The flight's arrival: the item settles under its target.
    void OnFlyEnd();
    // Between FlyToTarget and the arrival of that flight.
    [[nodiscard]] bool IsFlying() const { return flying_; }

    // Scenes write the kind as "resType": "type" already names the component's class in a scene
    // entry.
    static void Reflect(platform::TypeBuilder<ResourceObject>& t) {
        t.Field("resType", &ResourceObject::type).Field("isPickable", &ResourceObject::isPickable);
    }

  private:
    // A reused item starts as a new one would: no flight, no arrival effects.
    void ResetForReuse();

    bool flying_ = false;
};

}  // namespace sw::game
