#pragma once
// Copies of one template kept for reuse, so that things made and thrown away all the time (flying
// goods, floating labels) stop costing a new scene object each time.
//
//   ObjectPool& pool = ObjectPool::Of(crateTemplate);     // or a pool placed in a scene
//   SceneObject* crate = pool.Spawn(position, rotation, &pile);
//   pool.Despawn(*crate, 0.5f);                           // back to the pool half a second later
//
// A returned copy is deactivated and parked under the pool's object, not destroyed; the next
// Spawn takes it out again before making a new one. A copy comes out as a fresh copy would: the
// template's name, tag, layer, active and enabled flags, local poses below the root, the root's
// local scale and every registered field of the template's components (references inside the
// template's tree point into the copy). Components and children added since the copy was made
// are kept as they are; whoever added them resets them.
//
// Returning a copy cancels every tween bound to it and to the objects below it, so that nothing
// started for its last use reaches it in its next one. Destroying the pool destroys every copy,
// out or parked. Growth has no limit: the pool holds as many copies as were ever out at once.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::platform {

class ObjectPool : public Behaviour {
  public:
    // What the copies are made from: a template or a live object. Scenes write it as "template".
    Ref<SceneObject> templateObject;

    // The pool of copies of `original` in the original's world, made on first use as an object of
    // its own ("Pool " + the original's name) that ends with the scene.
    static ObjectPool& Of(const SceneObject& original);

    // A copy under `parent` (a root when null) at a world position and rotation. Null only when
    // the pool has no template (logged).
    SceneObject* Spawn(const Vec3& position, const Quat& rotation, Transform* parent = nullptr);
    // A copy under `parent` keeping the template's local position and rotation.
    SceneObject* Spawn(Transform* parent);

    // Returns a copy of this pool after `delay` seconds of scaled time (now when 0). A copy that
    // was returned and taken out again meanwhile is left alone. Anything that is not one of this
    // pool's copies out is refused with an error.
    void Despawn(SceneObject& copy, float delay = 0);
    // Returns every copy that is out, now.
    void DespawnAll();

    [[nodiscard]] bool IsSpawned(const SceneObject& copy) const;
    [[nodiscard]] std::size_t SpawnedCount() const;
    [[nodiscard]] std::size_t ParkedCount() const;
    // Copies made from the template so far (the rest of the spawns were reuses).
    [[nodiscard]] std::uint64_t CopiesMade() const { return copiesMade_; }
    // Spawns so far, reuses included: what would have been made without a pool.
    [[nodiscard]] std::uint64_t SpawnCount() const { return spawnCount_; }

    static void Reflect(TypeBuilder<ObjectPool>& t) { t.Field("template", &ObjectPool::templateObject); }

  protected:
    void OnDestroy() override;

  private:
    struct Lease {
        bool out = false;
        // Counts the times the copy went out: a delayed return belongs to one of them.
        std::uint32_t serial = 0;
    };

    SceneObject* TakeCopy(Transform* parent, const Vec3* position, const Quat* rotation);
    void Return(SceneObject& copy);
    void ForgetDead();

    std::vector<Ref<SceneObject>> parked_;
    std::vector<Ref<SceneObject>> spawned_;
    std::unordered_map<std::uint64_t, Lease> leases_;  // by the copy's object id
    std::uint64_t copiesMade_ = 0;
    std::uint64_t spawnCount_ = 0;
};

}  // namespace sw::platform
