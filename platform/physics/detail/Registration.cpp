// Bodies and colliders joining and leaving the Bullet world, and the attachment of colliders to
// the nearest body above them.

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/detail/BulletConvert.h"
#include "platform/physics/detail/PhysicsImpl.h"

namespace sw::platform {
namespace {

using physics_detail::ToBt;

// Keeps Bullet's objects in step with the bodies and colliders that join, leave or change shape.
// Bodies and colliders sit in slot tables, and the live lists hold the used slots in ascending
// order. A solid collider below a body becomes a child of that body's compound shape, while a
// trigger or a collider without a body gets a collision object of its own. Attach and MakeStatic
// change who owns a collider and mark the bodies concerned; the caller must then run RebuildBody,
// which refills the compound and puts the body back into the world. BuildShape has to come before
// UpdatePose, and both before a collider is attached or added.
constexpr int KIND_BODY = 1;
constexpr int KIND_COLLIDER = 2;
// Groups serve as both group and mask bits. Bodies meet bodies and statics, while statics meet
// bodies alone, so two static objects form no pair.
constexpr int GROUP_BODY = 1;
constexpr int GROUP_STATIC = 2;
constexpr float BOX_MARGIN = 0.04f;

// Freed slots are reused last in, first out, and the table does not shrink, so a slot number stays
// valid while its entry lives. Growing the table can move every entry, so references into it must
// be taken after this call.
template <typename Entry>
int TakeSlot(std::vector<Entry>& table, std::vector<int>& freeSlots) {
    if (!freeSlots.empty()) {
        const int slot = freeSlots.back();
        freeSlots.pop_back();
        return slot;
    }
    table.emplace_back();
    return static_cast<int>(table.size()) - 1;
}

// A frozen axis gets factor 0 and a free one 1: with just y frozen the result is (1, 0, 1).
btVector3 AxisFactor(RigidbodyConstraints set, RigidbodyConstraints x, RigidbodyConstraints y,
                     RigidbodyConstraints z) {
    return {HasAll(set, x) ? 0.0f : 1.0f, HasAll(set, y) ? 0.0f : 1.0f, HasAll(set, z) ? 0.0f : 1.0f};
}

// Bullet scales velocity by (1 - damping)^dt each step, before the step's gravity; drag here
// removes drag * dt of it, so that a fall settles at g / drag.
float DampingFor(float drag, float dt) {
    if (drag <= 0 || dt <= 0) return 0;
    // With drag 1 and dt 0.02, kept is 0.98 and the damping is 1 - 0.98^50, about 0.636; Bullet's
    // (1 - 0.636)^0.02 then gives 0.98 back. Once drag * dt reaches 1 nothing is kept, and the
    // early return of 1 spares pow a negative base.
    const float kept = 1.0f - drag * dt;
    return kept <= 0 ? 1.0f : std::clamp(1.0f - std::pow(kept, 1.0f / dt), 0.0f, 1.0f);
}

}  // namespace

// The walk starts at the transform itself, so a body on the collider's own object wins over one on
// a parent. The slot given as except is passed over, and -1 means no body was found.
int PhysicsWorld::Impl::NearestBody(const Transform& transform, int except) const {
    for (const Transform* t = &transform; t; t = t->Parent()) {
        auto it = bodyByTransform.find(t);
        if (it != bodyByTransform.end() && it->second != except) return it->second;
    }
    return -1;
}

// ---------------------------------------------------------------------------------------------
// Bodies

void PhysicsWorld::Impl::AddBody(RigidBody& body) {
    const Transform& transform = body.GetTransform();
    // A refused body gets no slot, and the first body's map entry stays as it was.
    if (bodyByTransform.contains(&transform)) {
        LogError("'{}' has a second rigid body; it is ignored", body.GetSceneObject().GetName());
        return;
    }
    // Written as a negated comparison so that NaN is caught along with zero and negative masses.
    if (!(body.mass_ > 0)) {
        LogError("rigid body of '{}': mass {} must be positive; using 1", body.GetSceneObject().GetName(),
                 body.mass_);
        body.mass_ = 1;
    }
    const int slot = TakeSlot(bodies, freeBodies);
    BodyEntry& entry = bodies[static_cast<std::size_t>(slot)];
    entry = BodyEntry{};
    entry.body = &body;
    // Kept sorted so that loops visit bodies in slot order and RemoveBody can find the slot by
    // binary search.
    liveBodies.insert(std::lower_bound(liveBodies.begin(), liveBodies.end(), slot), slot);
    entry.compound = std::make_unique<btCompoundShape>(false);
    // There is no motion state, so poses are set on the body directly. The placeholder stands in
    // until RebuildBody knows whether there are solid colliders, and the zero inertia is replaced
    // there for a dynamic body.
    btRigidBody::btRigidBodyConstructionInfo info(body.mass_, nullptr, placeholder.get(), btVector3(0, 0, 0));
    entry.rb = std::make_unique<btRigidBody>(info);
    entry.rb->setUserIndex(slot);
    entry.rb->setUserIndex2(KIND_BODY);
    const btTransform pose = ToBt(transform.Position(), transform.Rotation());
    entry.rb->setWorldTransform(pose);
    entry.rb->setInterpolationWorldTransform(pose);
    // Records the matrix the body was placed by, so that the next sync does not take the starting
    // pose for a teleport.
    RememberMatrix(entry, transform);
    body.physics_ = &owner;
    body.slot_ = slot;
    bodyByTransform[&transform] = slot;
    ++bodyCount;

    // Colliders already in the world below this body now move with it.
    for (int c : liveColliders) {
        const ColliderEntry& candidate = colliders[static_cast<std::size_t>(c)];
        if (candidate.posed.shape == ColliderShape::Plane) continue;
        // A collider with a nearer body keeps it. If a body is added between a collider and its
        // present body, the collider moves over and Attach marks the old body for a rebuild.
        if (NearestBody(*candidate.transform) == slot) Attach(c, slot);
    }
    // These bodies lost colliders to the new one, and their compounds still point at the shapes
    // until they are rebuilt.
    for (int b : liveBodies) {
        if (bodies[static_cast<std::size_t>(b)].needsRebuild && b != slot) RebuildBody(b);
    }
    RebuildBody(slot);
    BodyEntry& added = bodies[static_cast<std::size_t>(slot)];
    // Velocities go in after the rebuild, because the axis factors are set there; multiplying by
    // them drops motion along frozen axes. A body that was removed earlier resumes with the
    // velocities RemoveBody saved.
    if (!body.isKinematic_) {
        const btVector3 linear = ToBt(body.velocity_) * added.rb->getLinearFactor();
        const btVector3 angular = ToBt(body.angularVelocity_) * added.rb->getAngularFactor();
        added.rb->setLinearVelocity(linear);
        added.rb->setAngularVelocity(angular);
    }
}

void PhysicsWorld::Impl::RemoveBody(RigidBody& body) {
    const int slot = body.slot_;
    if (slot < 0) return;
    BodyEntry& entry = bodies[static_cast<std::size_t>(slot)];
    // Saved before the Bullet body is destroyed, so that AddBody can restore the motion later.
    body.velocity_ = physics_detail::ToVec3(entry.rb->getLinearVelocity());
    body.angularVelocity_ = physics_detail::ToVec3(entry.rb->getAngularVelocity());
    if (entry.rb->isInWorld()) dynamics->removeRigidBody(entry.rb.get());
    // Erased before the colliders look for a new home, so the search goes on to the next body up.
    bodyByTransform.erase(&body.GetTransform());

    // Its colliders go to the next body up, or become static.
    const std::vector<int> attached = std::move(entry.colliders);
    entry.colliders.clear();
    for (int c : attached) {
        // With the owner cleared first, Attach and MakeStatic do not try to take the collider out
        // of the departing body's list or mark that body for a rebuild.
        colliders[static_cast<std::size_t>(c)].body = -1;
        const int next = NearestBody(colliders[static_cast<std::size_t>(c)].collider->GetTransform(), slot);
        if (next >= 0) {
            Attach(c, next);
        } else {
            MakeStatic(c);
        }
    }
    // Rebuilds the bodies that gained colliders. The departing slot is still in the live list
    // here, hence the check.
    for (int b : liveBodies) {
        if (bodies[static_cast<std::size_t>(b)].needsRebuild && b != slot) RebuildBody(b);
    }

    BodyEntry& gone = bodies[static_cast<std::size_t>(slot)];
    // The compound borrows its child shapes; the collider entries own them, and they live on after
    // this body.
    while (gone.compound->getNumChildShapes() > 0)
        gone.compound->removeChildShapeByIndex(gone.compound->getNumChildShapes() - 1);
    gone = BodyEntry{};
    freeBodies.push_back(slot);
    liveBodies.erase(std::lower_bound(liveBodies.begin(), liveBodies.end(), slot));
    body.physics_ = nullptr;
    body.slot_ = -1;
    --bodyCount;
}

// Expects the posed data of the attached colliders to be current, and ends with the body in the
// world and its rebuild mark cleared. The body leaves the world first, so that it is added again
// with the new shape and matching collision filters.
void PhysicsWorld::Impl::RebuildBody(int slot) {
    BodyEntry& entry = bodies[static_cast<std::size_t>(slot)];
    btRigidBody& rb = *entry.rb;
    if (rb.isInWorld()) dynamics->removeRigidBody(&rb);
    btCompoundShape& compound = *entry.compound;
    while (compound.getNumChildShapes() > 0)
        compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);

    const Transform& transform = entry.body->GetTransform();
    const Vec3 bodyPosition = transform.Position();
    const Quat inverseRotation = glm::inverse(transform.Rotation());
    for (int c : entry.colliders) {
        ColliderEntry& attached = colliders[static_cast<std::size_t>(c)];
        // The offset is turned into the body's frame. For a body at (1, 0, 0) turned 90 degrees
        // about y, a collider centre at (1, 0, -1) has offset (0, 0, -1) and local position (1, 0,
        // 0).
        attached.localPosition = inverseRotation * (attached.posed.center - bodyPosition);
        attached.localRotation = glm::normalize(inverseRotation * attached.posed.rotation);
        // Triggers stay out of the compound, as they have their own objects, but their local pose
        // is still stored because SyncFromTransforms compares against it.
        if (attached.trigger) continue;
        compound.addChildShape(ToBt(attached.localPosition, attached.localRotation), attached.shape.get());
    }
    const bool hasShape = compound.getNumChildShapes() > 0;
    // Without solid colliders the body keeps moving on the placeholder shape, and its mask of 0
    // below makes it meet nothing.
    rb.setCollisionShape(hasShape ? static_cast<btCollisionShape*>(&compound) : placeholder.get());
    // Must follow setCollisionShape, since the inertia is computed from the current shape.
    ApplyBodySettings(slot);
    dynamics->addRigidBody(&rb, GROUP_BODY, hasShape ? GROUP_BODY | GROUP_STATIC : 0);
    // Adding resets gravity to the world's; a body that ignores gravity keeps none.
    if (!entry.body->useGravity_) rb.setGravity(btVector3(0, 0, 0));
    entry.needsRebuild = false;
}

void PhysicsWorld::Impl::ApplyBodySettings(int slot) {
    BodyEntry& entry = bodies[static_cast<std::size_t>(slot)];
    const RigidBody& body = *entry.body;
    btRigidBody& rb = *entry.rb;
    if (body.isKinematic_) {
        rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Zero mass gives zero inverse mass, so forces and contacts cannot move the body; its pose
        // comes from outside.
        rb.setMassProps(0, btVector3(0, 0, 0));
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
        rb.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // Read before the flag is cleared. Bullet derives a kinematic body's velocity from its
        // moves, and without the reset below that velocity would carry over into free motion.
        const bool wasKinematic = rb.isKinematicObject();
        rb.setCollisionFlags(rb.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        btVector3 inertia(0, 0, 0);
        rb.getCollisionShape()->calculateLocalInertia(body.mass_, inertia);
        rb.setMassProps(body.mass_, inertia);
        rb.updateInertiaTensor();
        if (wasKinematic) {
            rb.setLinearVelocity(btVector3(0, 0, 0));
            rb.setAngularVelocity(btVector3(0, 0, 0));
        }
        // Forced, because a plain state change does not leave DISABLE_DEACTIVATION, which the
        // kinematic branch sets.
        rb.forceActivationState(ACTIVE_TAG);
        rb.activate(true);
    }
    const RigidbodyConstraints set = body.constraints_;
    rb.setLinearFactor(AxisFactor(set, RigidbodyConstraints::FreezePositionX,
                                  RigidbodyConstraints::FreezePositionY,
                                  RigidbodyConstraints::FreezePositionZ));
    rb.setAngularFactor(AxisFactor(set, RigidbodyConstraints::FreezeRotationX,
                                   RigidbodyConstraints::FreezeRotationY,
                                   RigidbodyConstraints::FreezeRotationZ));
    // The factors filter later impulses but leave present velocity alone, so motion along a newly
    // frozen axis is removed here.
    rb.setLinearVelocity(rb.getLinearVelocity() * rb.getLinearFactor());
    rb.setAngularVelocity(rb.getAngularVelocity() * rb.getAngularFactor());
    // A body that cannot turn gets nothing from the gyroscopic term (its spin stays zero) but the
    // term's cost in every step.
    if (HasAll(set, RigidbodyConstraints::FreezeRotation)) {
        rb.setFlags(rb.getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    } else {
        rb.setFlags(rb.getFlags() | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    }
    // The flag matters as well as the value: it keeps Bullet from giving the body the world's
    // gravity again when it is added.
    if (body.useGravity_) {
        rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(ToBt(gravity));
    } else {
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(btVector3(0, 0, 0));
    }
    RefreshDamping(slot);
}

// Damping depends on the step length as well as on drag, so Step calls this for the live bodies
// when dt changes.
void PhysicsWorld::Impl::RefreshDamping(int slot) {
    BodyEntry& entry = bodies[static_cast<std::size_t>(slot)];
    entry.rb->setDamping(DampingFor(entry.body->drag_, dampingDt),
                         DampingFor(entry.body->angularDrag_, dampingDt));
}

// ---------------------------------------------------------------------------------------------
// Colliders

void PhysicsWorld::Impl::AddCollider(Collider& collider) {
    const int slot = TakeSlot(colliders, freeColliders);
    ColliderEntry& entry = colliders[static_cast<std::size_t>(slot)];
    entry = ColliderEntry{};
    entry.collider = &collider;
    entry.transform = &collider.GetTransform();
    liveColliders.insert(std::lower_bound(liveColliders.begin(), liveColliders.end(), slot), slot);
    // Slots are reused but serials count upward, so the serial gives the joining order and
    // identifies the collider to the trigger records.
    entry.serial = nextSerial++;
    entry.trigger = collider.IsTrigger();
    collider.physics_ = &owner;
    collider.slot_ = slot;
    ++colliderCount;
    BuildShape(slot);
    // BuildShape replaces the whole posed record, so the centre, rotation and bounds have to be
    // filled in after it.
    UpdatePose(slot);
    // A plane stays static even when there is a body above it.
    const int body = entry.posed.shape == ColliderShape::Plane ? -1 : NearestBody(collider.GetTransform());
    if (body >= 0) {
        Attach(slot, body);
        // Attach just lists the collider and marks the body; a solid collider starts to collide
        // once the compound is refilled here.
        RebuildBody(body);
    } else {
        AddColliderObject(slot);
    }
}

void PhysicsWorld::Impl::RemoveCollider(Collider& collider) {
    if (collider.slot_ < 0) return;
    // Exits first, while the pair's colliders and bodies are all still in place.
    triggers.Forget(colliders[static_cast<std::size_t>(collider.slot_)].serial, *this);
    const int slot = collider.slot_;
    if (slot < 0) return;  // a callback took it out already
    // Taken after the exit callbacks, which may add colliders and so move the table.
    ColliderEntry& entry = colliders[static_cast<std::size_t>(slot)];
    RemoveColliderObject(slot);
    const int body = entry.body;
    if (body >= 0) {
        std::erase(bodies[static_cast<std::size_t>(body)].colliders, slot);
        // Runs before the entry is cleared, because the body's compound holds a plain pointer to
        // the shape that clearing destroys.
        RebuildBody(body);
    }
    colliders[static_cast<std::size_t>(slot)] = ColliderEntry{};
    freeColliders.push_back(slot);
    liveColliders.erase(std::lower_bound(liveColliders.begin(), liveColliders.end(), slot));
    collider.physics_ = nullptr;
    collider.slot_ = -1;
    --colliderCount;
}

void PhysicsWorld::Impl::ReshapeCollider(Collider& collider) {
    const int slot = collider.slot_;
    if (slot < 0) return;
    ColliderEntry& entry = colliders[static_cast<std::size_t>(slot)];
    const int body = entry.body;
    // The old shape may be inside a compound or a broadphase object: take it out of both first.
    if (body >= 0) {
        BodyEntry& owner_ = bodies[static_cast<std::size_t>(body)];
        if (owner_.rb->isInWorld()) dynamics->removeRigidBody(owner_.rb.get());
        while (owner_.compound->getNumChildShapes() > 0)
            owner_.compound->removeChildShapeByIndex(owner_.compound->getNumChildShapes() - 1);
    }
    RemoveColliderObject(slot);
    BuildShape(slot);
    UpdatePose(slot);
    if (body >= 0) {
        // A body's trigger needs its own object back, whereas a solid collider returns through the
        // compound in RebuildBody.
        if (entry.trigger) AddColliderObject(slot);
        RebuildBody(body);
    } else {
        AddColliderObject(slot);
    }
}

// Leaves both the old and the new body marked but not rebuilt, so that several colliders can move
// before one rebuild per body.
void PhysicsWorld::Impl::Attach(int colliderSlot, int bodySlot) {
    ColliderEntry& entry = colliders[static_cast<std::size_t>(colliderSlot)];
    if (entry.body == bodySlot) return;
    entry.receiversKnown = false;  // the body's behaviours hear it now
    if (entry.body >= 0) {
        BodyEntry& old = bodies[static_cast<std::size_t>(entry.body)];
        std::erase(old.colliders, colliderSlot);
        old.needsRebuild = true;
    }
    RemoveColliderObject(colliderSlot);
    // Set before AddColliderObject, which reads it to choose between the moving and static
    // settings.
    entry.body = bodySlot;
    BodyEntry& body = bodies[static_cast<std::size_t>(bodySlot)];
    // Keeps the list in serial order whatever the order of attachment: serial 7 joining 2, 5 and 9
    // goes in before 9. The compound's children follow this order.
    auto at = std::lower_bound(
        body.colliders.begin(), body.colliders.end(), entry.serial,
        [&](int c, std::uint32_t serial) { return colliders[static_cast<std::size_t>(c)].serial < serial; });
    body.colliders.insert(at, colliderSlot);
    body.needsRebuild = true;
    if (entry.trigger) AddColliderObject(colliderSlot);
}

void PhysicsWorld::Impl::MakeStatic(int colliderSlot) {
    ColliderEntry& entry = colliders[static_cast<std::size_t>(colliderSlot)];
    entry.receiversKnown = false;
    if (entry.body >= 0) {
        BodyEntry& old = bodies[static_cast<std::size_t>(entry.body)];
        std::erase(old.colliders, colliderSlot);
        old.needsRebuild = true;
    }
    entry.body = -1;
    // Taken out and added again so that an object registered as moving gets the static flags and
    // filters. A solid collider coming from a compound may have no object yet, which the removal
    // accepts.
    RemoveColliderObject(colliderSlot);
    AddColliderObject(colliderSlot);
}

// Assigning the new shape destroys the old one, so no compound or object in the world may still
// use it. The scale is recorded because SyncFromTransforms reshapes a collider when it differs.
void PhysicsWorld::Impl::BuildShape(int colliderSlot) {
    ColliderEntry& entry = colliders[static_cast<std::size_t>(colliderSlot)];
    const Transform& transform = entry.collider->GetTransform();
    entry.lastScale = transform.LossyScale();
    const ColliderGeometry geometry = entry.collider->Geometry();
    entry.posed = physics_detail::ScaledShape(geometry, entry.lastScale);
    const physics_detail::PosedShape& posed = entry.posed;
    switch (posed.shape) {
        case ColliderShape::Box: {
            auto box = std::make_unique<btBoxShape>(ToBt(posed.halfExtents));
            // Bullet keeps the margin inside the box; thin boxes need a thinner one.
            const float thinnest = std::min({posed.halfExtents.x, posed.halfExtents.y, posed.halfExtents.z});
            // A thinnest half extent of 0.05 gives a margin of 0.025, while one of 0.5 keeps the
            // full 0.04.
            box->setMargin(std::min(BOX_MARGIN, thinnest * 0.5f));
            entry.shape = std::move(box);
            break;
        }
        case ColliderShape::Sphere:
            entry.shape = std::make_unique<btSphereShape>(posed.radius);
            break;
        case ColliderShape::Capsule: {
            // Bullet's capsule height runs between the cap centres: radius 0.5 and half segment
            // 0.5 give height 1 and a total length of 2.
            const float height = 2 * posed.halfSegment;
            if (posed.axis == 0) {
                entry.shape = std::make_unique<btCapsuleShapeX>(posed.radius, height);
            } else if (posed.axis == 2) {
                entry.shape = std::make_unique<btCapsuleShapeZ>(posed.radius, height);
            } else {
                entry.shape = std::make_unique<btCapsuleShape>(posed.radius, height);
            }
            break;
        }
        case ColliderShape::Plane:
            // The plane passes through its object's origin with its normal along local y; its
            // place and tilt come from the world transform.
            entry.shape = std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0);
            break;
    }
}

// Updates the stored pose and bounds without touching Bullet, so callers pass the pose on to the
// object or the compound themselves.
void PhysicsWorld::Impl::UpdatePose(int colliderSlot) {
    ColliderEntry& entry = colliders[static_cast<std::size_t>(colliderSlot)];
    const Transform& transform = entry.collider->GetTransform();
    entry.posed.center = transform.TransformPoint(entry.collider->Center());
    entry.posed.rotation = transform.Rotation();
    entry.bounds = physics_detail::BoundsOf(entry.posed);
    RememberMatrix(entry, transform);
}

// The object must not be in the world when this is called. It is created once and reused, with
// shape, pose and flags set afresh for the collider's present owner.
void PhysicsWorld::Impl::AddColliderObject(int colliderSlot) {
    ColliderEntry& entry = colliders[static_cast<std::size_t>(colliderSlot)];
    if (!entry.object) {
        entry.object = std::make_unique<btCollisionObject>();
        entry.object->setUserIndex(colliderSlot);
        entry.object->setUserIndex2(KIND_COLLIDER);
    }
    btCollisionObject& object = *entry.object;
    object.setCollisionShape(entry.shape.get());
    object.setWorldTransform(ToBt(entry.posed.center, entry.posed.rotation));
    object.setInterpolationWorldTransform(object.getWorldTransform());
    // This flag stops the object from pushing anything, and FindTriggerPairs recognises triggers
    // by it.
    int flags = entry.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    const bool moving = entry.body >= 0;
    // An object that follows a body is kinematic and kept awake, so that its bounds are refreshed
    // every step.
    if (moving) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        object.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        // Asleep, so the per-step bounds pass skips it; its bounds move only when its transform does.
        object.forceActivationState(ISLAND_SLEEPING);
    }
    object.setCollisionFlags(flags);
    dynamics->addCollisionObject(&object, moving ? GROUP_BODY : GROUP_STATIC,
                                 moving ? GROUP_BODY | GROUP_STATIC : GROUP_BODY);
}

void PhysicsWorld::Impl::RemoveColliderObject(int colliderSlot) {
    ColliderEntry& entry = colliders[static_cast<std::size_t>(colliderSlot)];
    // The broadphase handle exists while the object is in the world, so calling this twice or
    // before any object was made does nothing. The object itself is kept for reuse.
    if (entry.object && entry.object->getBroadphaseHandle())
        dynamics->removeCollisionObject(entry.object.get());
}

}  // namespace sw::platform
