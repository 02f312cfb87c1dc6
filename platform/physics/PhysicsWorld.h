#pragma once
// The physics service: rigid bodies, colliders, trigger zones and queries, on Bullet (kept out of
// this header). PhysicsWorld::Of(world) creates it on first use and hooks its step into every
// fixed step of the frame, right after FixedUpdate; a simulation is deterministic for a given dt.
//
// One physics step:
//   1. transforms written since the last step teleport their bodies and static colliders;
//      pending MovePosition / MoveRotation requests are applied;
//   2. Bullet advances by the fixed step;
//   3. moving bodies write their poses back to their transforms;
//   4. trigger pairs are found anew and compared with the last step's: exits, then enters, then
//      stays, each group in the order of the pairs' collider serial numbers.
//
// Trigger rules:
//   - A pair is a trigger collider and any other collider (trigger or not) that overlap, where at
//     least one of the two moves with a rigid body (static scenery never triggers static zones)
//     and the two do not move with the same body.
//   - Enter on the step a pair starts overlapping; stay on each later step while it lasts; exit
//     on the step it ends, or at once when either collider is disabled, deactivated or destroyed.
//     A pair never gets a second enter before its exit.
//   - Each callback goes to every behaviour on the collider's object and, for a collider below
//     a rigid body, on the body's object too, with the other collider as the argument. A behaviour
//     hears callbacks between its OnEnable and its OnDisable.
//
// Queries read the colliders as of the last physics step, plus bodies and colliders added or
// reshaped since; call SyncTransforms() first to see transforms moved since the step. Queries
// write into the caller's storage and do not allocate.

#include <cstdint>
#include <memory>
#include <span>

#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace sw::platform {

class Collider;
class RigidBody;

class PhysicsWorld final : public Service {
  public:
    // The world's physics service, made and hooked into the frame on first use.
    [[nodiscard]] static PhysicsWorld& Of(World& world);

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    [[nodiscard]] Vec3 Gravity() const;
    void SetGravity(const Vec3& gravity);

    // One physics step of `dt` seconds (the frame runs this in its fixed steps).
    void Simulate(float dt);
    // Brings bodies and colliders up to date with transforms moved since the last step.
    void SyncTransforms();

    // Colliders touching the sphere, written into `results` (at most its size); returns how many.
    [[nodiscard]] int OverlapSphere(const Vec3& center, float radius, std::span<Ref<Collider>> results,
                                    LayerMask mask = ALL_LAYERS,
                                    QueryTriggers triggers = QueryTriggers::Collide) const;
    // The nearest hit within maxDistance. On a miss `hit` is reset to an empty record.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask = ALL_LAYERS,
                 QueryTriggers triggers = QueryTriggers::Collide) const;
    // Every hit within maxDistance, nearest first, written into `results` (the nearest ones when
    // there are more than it holds); returns how many. A ray starting inside a collider does not
    // hit that collider.
    [[nodiscard]] int RaycastAll(const Ray& ray, std::span<RaycastHit> results, float maxDistance,
                                 LayerMask mask = ALL_LAYERS,
                                 QueryTriggers triggers = QueryTriggers::Collide) const;

    // For tools and tests.
    [[nodiscard]] int BodyCount() const;
    [[nodiscard]] int ColliderCount() const;
    [[nodiscard]] int TriggerPairCount() const;
    [[nodiscard]] std::uint64_t StepCount() const;

    struct Impl;

  private:
    friend class Collider;
    friend class RigidBody;

    std::unique_ptr<Impl> impl_;
};

}  // namespace sw::platform
