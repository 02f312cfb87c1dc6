#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/detail/BulletConvert.h"
#include "platform/physics/detail/PhysicsImpl.h"
#include "platform/physics/detail/SweeplessWorld.h"

namespace sw::platform {
namespace {

using physics_detail::ToBt;

// Triggers never push, and static or kinematic things never push each other: such pairs stay in
// the broadphase (the trigger pass reads them) but skip the contact solver.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!a->hasContactResponse() || !b->hasContactResponse()) return;
    if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace

PhysicsWorld::Impl::Impl(PhysicsWorld& owner_, World& world_) : owner(owner_), world(world_) {
    configuration = std::make_unique<btDefaultCollisionConfiguration>();
    // One contact point per step lets a box landing on the ground tip onto a corner and spin;
    // several make it lie flat at once. The same for shape-on-shape contacts would double the cost
    // of a step full of falling items (see the physics benchmark), for steadier stacks only.
    configuration->setPlaneConvexMultipointIterations(3, 3);
    dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
    dispatcher->setNearCallback(&NearCallback);
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics = std::make_unique<physics_detail::SweeplessWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                                configuration.get());
    dynamics->setGravity(ToBt(gravity));
    // Static colliders refresh their bounds themselves when their transforms move.
    dynamics->setForceUpdateAllAabbs(false);
    placeholder = std::make_unique<btSphereShape>(0.05f);
}

PhysicsWorld::Impl::~Impl() {
    // Components that outlive the service (it was removed by hand) must not call back into it.
    for (ColliderEntry& entry : colliders) {
        if (!entry.collider) continue;
        RemoveColliderObject(static_cast<int>(&entry - colliders.data()));
        entry.collider->physics_ = nullptr;
        entry.collider->slot_ = -1;
    }
    for (BodyEntry& entry : bodies) {
        if (!entry.body) continue;
        if (entry.rb->isInWorld()) dynamics->removeRigidBody(entry.rb.get());
        entry.body->physics_ = nullptr;
        entry.body->slot_ = -1;
    }
}

PhysicsWorld& PhysicsWorld::Of(World& world) {
    if (PhysicsWorld* existing = world.FindService<PhysicsWorld>()) return *existing;
    return world.AddService(std::make_unique<PhysicsWorld>(world));
}

PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<Impl>(*this, world)) {
    impl_->hook = world.AddPhaseHook(FramePhase::PhysicsStep,
                                     [this] { Simulate(impl_->world.GetTime().fixedDeltaTime); });
}

PhysicsWorld::~PhysicsWorld() {
    impl_->world.RemovePhaseHook(impl_->hook);
}

Vec3 PhysicsWorld::Gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::SetGravity(const Vec3& gravity) {
    impl_->gravity = gravity;
    impl_->dynamics->setGravity(ToBt(gravity));  // bodies that ignore gravity keep zero
}

void PhysicsWorld::Simulate(float dt) {
    impl_->Step(dt);
}

void PhysicsWorld::SyncTransforms() {
    impl_->SyncFromTransforms();
}

int PhysicsWorld::OverlapSphere(const Vec3& center, float radius, std::span<Ref<Collider>> results,
                                LayerMask mask, QueryTriggers triggers) const {
    return impl_->OverlapSphere(center, radius, results, mask, triggers);
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
                           QueryTriggers triggers) const {
    if (impl_->RaycastAll(ray, std::span<RaycastHit>(&hit, 1), maxDistance, mask, triggers) > 0) return true;
    hit = RaycastHit{};
    return false;
}

int PhysicsWorld::RaycastAll(const Ray& ray, std::span<RaycastHit> results, float maxDistance, LayerMask mask,
                             QueryTriggers triggers) const {
    return impl_->RaycastAll(ray, results, maxDistance, mask, triggers);
}

int PhysicsWorld::BodyCount() const {
    return impl_->bodyCount;
}

int PhysicsWorld::ColliderCount() const {
    return impl_->colliderCount;
}

int PhysicsWorld::TriggerPairCount() const {
    return impl_->triggers.Count();
}

std::uint64_t PhysicsWorld::StepCount() const {
    return impl_->steps;
}

}  // namespace sw::platform
