// One physics step: transforms into Bullet, the simulation, poses back into transforms, and the
// trigger pass with its callbacks.

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/GroundPlane.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/detail/BulletConvert.h"
#include "platform/physics/detail/ConvexOverlap.h"
#include "platform/physics/detail/PhysicsImpl.h"

namespace sw::platform {
namespace {

using physics_detail::ToBt;
using physics_detail::ToQuat;
using physics_detail::ToVec3;
using physics_detail::TriggerEvent;

constexpr int KIND_BODY = 1;
constexpr float LOCAL_POSE_TOLERANCE = 1e-5f;

bool NearlyEqual(const Vec3& a, const Vec3& b) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), Vec3(LOCAL_POSE_TOLERANCE)));
}

bool NearlyEqual(const Quat& a, const Quat& b) {
    return std::abs(glm::dot(a, b)) >= 1 - LOCAL_POSE_TOLERANCE;
}

// The service's own colliders keep Behaviour's empty trigger callbacks (the classes are final), so
// calling them would only cost time: a trigger pass hands each pair to every behaviour around it.
template <typename T>
constexpr bool KEEPS_EMPTY_CALLBACKS = std::is_same_v<decltype(&T::OnTriggerEnter), void (Behaviour::*)(Collider&)> &&
                                       std::is_same_v<decltype(&T::OnTriggerStay), void (Behaviour::*)(Collider&)> &&
                                       std::is_same_v<decltype(&T::OnTriggerExit), void (Behaviour::*)(Collider&)> &&
                                       std::is_final_v<T>;
static_assert(KEEPS_EMPTY_CALLBACKS<BoxCollider> && KEEPS_EMPTY_CALLBACKS<SphereCollider> &&
              KEEPS_EMPTY_CALLBACKS<CapsuleCollider> && KEEPS_EMPTY_CALLBACKS<GroundPlane>);

// Bit for bit, so that a zero that changed sign counts as a change.
bool SameBits(const btTransform& a, const btTransform& b) {
    const auto same = [](const btVector3& x, const btVector3& y) {
        return std::memcmp(&x[0], &y[0], 3 * sizeof(btScalar)) == 0;
    };
    return same(a.getOrigin(), b.getOrigin()) && same(a.getBasis()[0], b.getBasis()[0]) &&
           same(a.getBasis()[1], b.getBasis()[1]) && same(a.getBasis()[2], b.getBasis()[2]);
}

// Whether the transforms above a collider are the ones it was last placed by.
bool SameAncestors(const ColliderEntry& entry) {
    if (!entry.ancestorsKnown) return false;
    std::size_t i = 0;
    for (const Transform* t = entry.transform->Parent(); t; t = t->Parent(), ++i) {
        if (i == entry.ancestors.size() || entry.ancestors[i] != t->GetObjectId()) return false;
    }
    return i == entry.ancestors.size();
}

bool IgnoresTriggers(const Component& component) {
    return component.IsA<BoxCollider>() || component.IsA<SphereCollider>() || component.IsA<CapsuleCollider>() ||
           component.IsA<GroundPlane>();
}

}  // namespace

void PhysicsWorld::Impl::Step(float dt) {
    if (!(dt > 0)) return;
    if (dt != dampingDt) {
        dampingDt = dt;
        for (int b : liveBodies)
            RefreshDamping(b);
    }
    SyncFromTransforms();
    ApplyMoves();
    for (int b : liveBodies) {
        BodyEntry& entry = bodies[static_cast<std::size_t>(b)];
        entry.activeBeforeStep = entry.rb->isActive();
    }
    // No sub-steps and no interpolation: exactly one step of dt, so runs repeat bit for bit.
    dynamics->stepSimulation(dt, 0, dt);
    ++steps;
    WriteBack();
    FindTriggerPairs();
    triggers.Commit(*this);
}

void PhysicsWorld::Impl::SyncFromTransforms() {
    for (int b : liveBodies) {
        BodyEntry& entry = bodies[static_cast<std::size_t>(b)];
        const Transform& transform = entry.body->GetTransform();
        if (transform.MatrixStamp() == entry.lastStamp) continue;  // not worked out anew since
        // Written since, if only to the same matrix (a rotation may have changed sign): the next
        // write-back must not take the transform for one that still holds the last.
        entry.writtenKnown = false;
        const Mat4& matrix = transform.LocalToWorldMatrix();
        if (matrix == entry.lastMatrix) {
            entry.lastStamp = transform.MatrixStamp();
            continue;
        }
        // Written from outside: a teleport, velocities kept.
        RememberMatrix(entry, transform);
        const btTransform pose = ToBt(transform.Position(), transform.Rotation());
        entry.rb->setWorldTransform(pose);
        entry.rb->setInterpolationWorldTransform(pose);
        entry.rb->activate(true);
    }
    // Re-parenting can move a collider onto another body, or off one; nothing else changes what
    // lies above a collider, so the walk up is only needed after a re-parenting.
    const bool reparented = world.HierarchyVersion() != syncedHierarchy;
    syncedHierarchy = world.HierarchyVersion();
    for (int slot : liveColliders) {
        ColliderEntry& entry = colliders[static_cast<std::size_t>(slot)];
        const Transform& transform = *entry.transform;
        if (reparented && entry.posed.shape != ColliderShape::Plane && !SameAncestors(entry)) Rehome(slot);

        if (transform.MatrixStamp() == entry.lastStamp) continue;
        if (transform.LocalToWorldMatrix() == entry.lastMatrix) {
            entry.lastStamp = transform.MatrixStamp();
            continue;
        }
        if (transform.LossyScale() != entry.lastScale) {
            ReshapeCollider(*entry.collider);
            continue;
        }
        UpdatePose(slot);
        if (entry.body >= 0) {
            BodyEntry& body = bodies[static_cast<std::size_t>(entry.body)];
            const Transform& bodyTransform = body.body->GetTransform();
            const Quat inverseRotation = glm::inverse(bodyTransform.Rotation());
            const Vec3 localPosition = inverseRotation * (entry.posed.center - bodyTransform.Position());
            const Quat localRotation = inverseRotation * entry.posed.rotation;
            if (!NearlyEqual(localPosition, entry.localPosition) ||
                !NearlyEqual(localRotation, entry.localRotation))
                body.needsRebuild = true;
        }
        if (entry.object) {
            entry.object->setWorldTransform(ToBt(entry.posed.center, entry.posed.rotation));
            if (entry.object->getBroadphaseHandle()) dynamics->updateSingleAabb(entry.object.get());
        }
    }
    for (int b : liveBodies) {
        if (bodies[static_cast<std::size_t>(b)].needsRebuild) RebuildBody(b);
    }
}

void PhysicsWorld::Impl::Rehome(int colliderSlot) {
    ColliderEntry& entry = colliders[static_cast<std::size_t>(colliderSlot)];
    entry.ancestors.clear();
    for (const Transform* t = entry.transform->Parent(); t; t = t->Parent())
        entry.ancestors.push_back(t->GetObjectId());
    entry.ancestorsKnown = true;
    const int next = NearestBody(*entry.transform);
    if (next == entry.body) return;
    if (next >= 0) {
        Attach(colliderSlot, next);
    } else {
        MakeStatic(colliderSlot);
    }
}

void PhysicsWorld::Impl::ApplyMoves() {
    for (int b : liveBodies) {
        BodyEntry& entry = bodies[static_cast<std::size_t>(b)];
        if (!(entry.hasMovePosition || entry.hasMoveRotation)) continue;
        btTransform pose = entry.rb->getWorldTransform();
        if (entry.hasMovePosition) pose.setOrigin(ToBt(entry.movePosition));
        if (entry.hasMoveRotation) pose.setRotation(ToBt(entry.moveRotation));
        entry.hasMovePosition = false;
        entry.hasMoveRotation = false;
        entry.rb->setWorldTransform(pose);
        if (entry.rb->isKinematicObject()) {
            // The interpolation pose stays where the body was: Bullet turns the difference into the
            // velocity with which the body pushes what it meets.
            entry.moved = true;
        } else {
            entry.rb->setInterpolationWorldTransform(pose);
            entry.rb->activate(true);
        }
    }
}

void PhysicsWorld::Impl::WriteBack() {
    for (int b : liveBodies) {
        BodyEntry& entry = bodies[static_cast<std::size_t>(b)];
        if (entry.rb->isKinematicObject()) {
            if (!entry.moved) continue;
            entry.moved = false;
        } else if (!entry.activeBeforeStep && !entry.rb->isActive()) {
            continue;  // asleep all along: nothing moved
        }
        Transform& transform = entry.body->GetTransform();
        const btTransform& pose = entry.rb->getWorldTransform();
        // Left where it was last written, and the transform untouched since: the same write again
        // would give the same values and only make every transform below it work its matrix out anew.
        if (entry.writtenKnown && SameBits(pose, entry.written) && transform.MatrixStamp() == entry.lastStamp)
            continue;
        transform.SetPositionAndRotation(ToVec3(pose.getOrigin()), ToQuat(pose.getRotation()));
        RememberMatrix(entry, transform);
        entry.written = pose;
        entry.writtenKnown = true;
        for (int c : entry.colliders) {
            UpdatePose(c);
            ColliderEntry& attached = colliders[static_cast<std::size_t>(c)];
            if (attached.object)
                attached.object->setWorldTransform(ToBt(attached.posed.center, attached.posed.rotation));
        }
    }
}

void PhysicsWorld::Impl::FindTriggerPairs() {
    // The step's own pair pass ran before the bodies moved; refresh it for the poses after it.
    dynamics->updateAabbs();
    broadphase->calculateOverlappingPairs(dispatcher.get());
    triggers.BeginStep();
    const btBroadphasePairArray& pairs = broadphase->getOverlappingPairCache()->getOverlappingPairArray();
    for (int p = 0; p < pairs.size(); ++p) {
        const auto* a = static_cast<const btCollisionObject*>(pairs[p].m_pProxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(pairs[p].m_pProxy1->m_clientObject);
        const bool bodyA = a->getUserIndex2() == KIND_BODY;
        const bool bodyB = b->getUserIndex2() == KIND_BODY;
        // Triggers are objects of their own, the only ones that push nothing, so a pair without
        // one can be passed over at once, on the flags at hand.
        const bool triggerA = !bodyA && !a->hasContactResponse();
        const bool triggerB = !bodyB && !b->hasContactResponse();
        if (!triggerA && !triggerB) continue;
        const int singleA = a->getUserIndex();
        const int singleB = b->getUserIndex();
        const std::span<const int> sideA =
            bodyA ? std::span<const int>(bodies[static_cast<std::size_t>(singleA)].colliders)
                  : std::span<const int>(&singleA, 1);
        const std::span<const int> sideB =
            bodyB ? std::span<const int>(bodies[static_cast<std::size_t>(singleB)].colliders)
                  : std::span<const int>(&singleB, 1);
        for (int ca : sideA) {
            const ColliderEntry& ea = colliders[static_cast<std::size_t>(ca)];
            if (bodyA && ea.trigger) continue;  // a body's triggers meet others through their own objects
            for (int cb : sideB) {
                const ColliderEntry& eb = colliders[static_cast<std::size_t>(cb)];
                if (bodyB && eb.trigger) continue;
                if (!ea.trigger && !eb.trigger) continue;
                if (ea.body >= 0 && ea.body == eb.body) continue;
                if (!ea.bounds.Overlaps(eb.bounds) || !Overlap(ca, cb)) continue;
                triggers.Found(ea.serial, *ea.collider, eb.serial, *eb.collider);
            }
        }
    }
}

bool PhysicsWorld::Impl::Overlap(int colliderA, int colliderB) const {
    const ColliderEntry& ea = colliders[static_cast<std::size_t>(colliderA)];
    const ColliderEntry& eb = colliders[static_cast<std::size_t>(colliderB)];
    const physics_detail::PosedShape& a = ea.posed;
    const physics_detail::PosedShape& b = eb.posed;
    if (a.shape == ColliderShape::Plane) return physics_detail::BelowPlane(a, b);
    if (b.shape == ColliderShape::Plane) return physics_detail::BelowPlane(b, a);
    if (a.shape == ColliderShape::Sphere) return physics_detail::SphereOverlaps(b, a.center, a.radius);
    if (b.shape == ColliderShape::Sphere) return physics_detail::SphereOverlaps(a, b.center, b.radius);
    if (a.shape == ColliderShape::Capsule && b.shape == ColliderShape::Capsule)
        return physics_detail::CapsuleOverlaps(b, a.SegmentA(), a.SegmentB(), a.radius);
    // Box against box or capsule.
    return physics_detail::ConvexOverlaps({&a, static_cast<const btConvexShape*>(ea.shape.get())},
                                          {&b, static_cast<const btConvexShape*>(eb.shape.get())});
}

std::shared_ptr<const ReceiverList> PhysicsWorld::Impl::ReceiversOf(const Collider& collider) {
    const auto collect = [](const Collider& from) {
        auto into = std::make_shared<ReceiverList>();
        const SceneObject& object = from.GetSceneObject();
        const auto take = [&into](const SceneObject& on) {
            for (const auto& component : on.Components()) {
                if (component->IsA<Behaviour>() && !IgnoresTriggers(*component))
                    into->emplace_back(static_cast<Behaviour*>(component.get()));
            }
        };
        take(object);
        const RigidBody* body = from.AttachedRigidBody();
        if (body && &body->GetSceneObject() != &object) take(body->GetSceneObject());
        return into;
    };
    // Not in the world any more (an exit after a disable): nothing kept to go by.
    if (collider.slot_ < 0) return collect(collider);
    // The list depends only on the components of the collider's object and of its body's, so it
    // is kept until a component comes or goes anywhere or the collider moves to another body.
    ColliderEntry& entry = colliders[static_cast<std::size_t>(collider.slot_)];
    if (!entry.receiversKnown || entry.receiversVersion != world.ComponentsVersion()) {
        entry.receivers = collect(collider);
        entry.receiversKnown = true;
        entry.receiversVersion = world.ComponentsVersion();
    }
    return entry.receivers;
}

void PhysicsWorld::Impl::Send(TriggerEvent event, Collider& a, Collider& b) {
    // The lists as they are now: a callback may add components or nest another send, and this
    // call delivers to the receivers as they were when it began.
    const std::shared_ptr<const ReceiverList> ofA = ReceiversOf(a);
    const std::shared_ptr<const ReceiverList> ofB = ReceiversOf(b);
    if (ofA->empty() && ofB->empty()) return;
    const Ref<Collider> refA(a);
    const Ref<Collider> refB(b);
    const auto deliver = [event](const ReceiverList& receivers, const Ref<Collider>& otherRef) {
        for (const Ref<Behaviour>& receiverRef : receivers) {
            Behaviour* receiver = receiverRef.Get();
            if (!receiver || !receiver->IsActiveAndEnabled()) continue;
            Collider* other = otherRef.Get();
            if (!other) continue;
            switch (event) {
                case TriggerEvent::Enter:
                    receiver->OnTriggerEnter(*other);
                    break;
                case TriggerEvent::Stay:
                    receiver->OnTriggerStay(*other);
                    break;
                case TriggerEvent::Exit:
                    receiver->OnTriggerExit(*other);
                    break;
            }
        }
    };
    deliver(*ofA, refB);
    deliver(*ofB, refA);
}

}  // namespace sw::platform
