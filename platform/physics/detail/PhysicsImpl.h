#pragma once
// The physics service's private state: the Bullet world and the tables of bodies and colliders.
// Only the physics sources include this header.
//
// Layout in Bullet:
//   - a RigidBody is a btRigidBody whose shape is a compound of its non-trigger colliders (each at
//     its pose relative to the body), or a placeholder that touches nothing when it has none;
//   - a static collider and every trigger collider is a btCollisionObject of its own (a trigger on
//     a body follows the body after each step);
//   - broadphase groups keep static things from pairing with each other, and the near callback
//     keeps triggers and static-kinematic pairs out of the contact solver.
// Trigger overlaps are decided by exact shape tests on the broadphase pairs after each step.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/PosedShape.h"
#include "platform/physics/detail/TriggerTracker.h"

namespace sw::platform {

class Transform;

using ReceiverList = std::vector<Ref<Behaviour>>;

struct BodyEntry {
    RigidBody* body = nullptr;  // null: a free slot
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rb;
    std::vector<int> colliders;  // attached collider slots, by serial
    Mat4 lastMatrix{0};          // the transform's matrix as last synced
    std::uint64_t lastStamp = 0;  // its stamp then (Transform::MatrixStamp)
    // The Bullet pose last written into the transform, while the transform holds what that write
    // made of it (a teleport from outside forgets it).
    btTransform written = btTransform::getIdentity();
    bool writtenKnown = false;
    Vec3 movePosition{0, 0, 0};
    Quat moveRotation{1, 0, 0, 0};
    bool hasMovePosition = false;
    bool hasMoveRotation = false;
    bool moved = false;  // a kinematic body took a move this step
    bool activeBeforeStep = false;
    bool needsRebuild = false;
};

struct ColliderEntry {
    // What every step and every query reads comes first.
    Collider* collider = nullptr;  // null: a free slot
    const Transform* transform = nullptr;  // the collider's
    std::uint64_t lastStamp = 0;
    physics_detail::Aabb bounds;
    std::uint32_t serial = 0;
    int body = -1;  // attached body slot, or -1 when static
    bool trigger = false;
    physics_detail::PosedShape posed;
    Mat4 lastMatrix{0};
    Vec3 lastScale{1, 1, 1};
    Vec3 localPosition{0, 0, 0};  // pose relative to the attached body
    Quat localRotation{1, 0, 0, 0};
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // static solids and triggers
    // Who hears this collider's trigger callbacks, kept while the world's components stay as
    // they were and the collider on its body (see ReceiversOf; Attach and MakeStatic forget it).
    // Shared and never changed once made: a callback in progress keeps the list it began with
    // while a newer one replaces it here.
    std::shared_ptr<const ReceiverList> receivers;
    std::uint64_t receiversVersion = 0;
    bool receiversKnown = false;
    // The transforms above this collider when it was last placed on a body or left static: while
    // they stay, a re-parenting elsewhere cannot have put another body above it.
    std::vector<ObjectId> ancestors;
    bool ancestorsKnown = false;
};

// Keeps a transform's world matrix with its stamp, as the synced state of a body or collider.
template <typename Entry>
void RememberMatrix(Entry& entry, const Transform& transform) {
    entry.lastMatrix = transform.LocalToWorldMatrix();
    entry.lastStamp = transform.MatrixStamp();
}

struct PhysicsWorld::Impl final : physics_detail::TriggerSink {
    Impl(PhysicsWorld& owner, World& world);
    ~Impl() override;

    // ---- Registration (Registration.cpp)
    void AddBody(RigidBody& body);
    void RemoveBody(RigidBody& body);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ReshapeCollider(Collider& collider);
    void RebuildBody(int slot);
    void ApplyBodySettings(int slot);
    // The registered body nearest above (or on) a transform, skipping `except`.
    [[nodiscard]] int NearestBody(const Transform& transform, int except = -1) const;
    void Attach(int colliderSlot, int bodySlot);
    void MakeStatic(int colliderSlot);
    void BuildShape(int colliderSlot);
    void UpdatePose(int colliderSlot);
    void AddColliderObject(int colliderSlot);
    void RemoveColliderObject(int colliderSlot);
    void RefreshDamping(int slot);
    // After a re-parenting: moves the collider to the nearest body above it, or makes it static.
    void Rehome(int colliderSlot);

    // ---- Stepping (Stepping.cpp)
    void Step(float dt);
    void SyncFromTransforms();
    void ApplyMoves();
    void WriteBack();
    void FindTriggerPairs();
    [[nodiscard]] bool Overlap(int colliderA, int colliderB) const;
    void Send(physics_detail::TriggerEvent event, Collider& a, Collider& b) override;
    // The behaviours on a collider's object and on its body's object, in component order.
    std::shared_ptr<const ReceiverList> ReceiversOf(const Collider& collider);

    // ---- Queries (Queries.cpp)
    int OverlapSphere(const Vec3& center, float radius, std::span<Ref<Collider>> results, LayerMask mask,
                      QueryTriggers triggers) const;
    int RaycastAll(const Ray& ray, std::span<RaycastHit> results, float maxDistance, LayerMask mask,
                   QueryTriggers triggers) const;

    PhysicsWorld& owner;
    World& world;
    World::HookId hook = 0;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics;
    std::unique_ptr<btSphereShape> placeholder;

    Vec3 gravity{0, -9.81f, 0};
    float dampingDt = 0.02f;  // the step that the drag factors were worked out for
    std::vector<BodyEntry> bodies;
    std::vector<int> freeBodies;
    std::vector<int> liveBodies;  // the slots in use, ascending: each step walks these, not the table
    std::vector<ColliderEntry> colliders;
    std::vector<int> freeColliders;
    std::vector<int> liveColliders;  // the slots in use, ascending
    std::unordered_map<const Transform*, int> bodyByTransform;
    std::uint32_t nextSerial = 1;
    physics_detail::TriggerTracker triggers;
    std::uint64_t steps = 0;
    int bodyCount = 0;
    int colliderCount = 0;
    std::uint64_t syncedHierarchy = ~std::uint64_t{0};  // the world's hierarchy version at the last sync
};

}  // namespace sw::platform
