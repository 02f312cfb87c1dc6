/*
 * Hands out copies of a template and takes them back for reuse. Both Spawn forms end in TakeCopy,
 * which resets a parked copy or instantiates a new one, then marks its lease as out. Despawn
 * checks that lease and either calls Return at once or schedules it, and Return parks the copy for
 * a later spawn. The lists hold references that may have died, so they are checked before use,
 * while leases_ is keyed by object id and decides whether a copy is out.
 */
#include "platform/pool/ObjectPool.h"

#include <typeindex>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/Instantiate.h"
#include "platform/tween_engine/TweenEngine.h"

namespace sw::platform {
namespace {

std::uint64_t KeyOf(const Object& object) {
    const ObjectId id = object.GetObjectId();
    // Index 5 with generation 2 becomes 5 in the upper half and 2 in the lower, so objects that
    // share an index but not a generation get different keys. The cast comes first because a
    // 32-bit value cannot be shifted by 32.
    return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}

// The pools that Of made, one per original, so that every caller of the same original shares one.
class PoolDirectory final : public Service {
  public:
    std::unordered_map<std::uint64_t, Ref<ObjectPool>> pools;
};

void CollectTree(SceneObject& root, std::vector<SceneObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.GetTransform().Children())
        CollectTree(child->GetSceneObject(), out);
}

// The template's tree paired with the copy's, in tree order: objects, and the components other
// than transforms (whose poses are reset apart).
struct TreePairs {
    CloneContext context;  // every pair, for remapping references inside the tree
    std::vector<std::pair<const SceneObject*, SceneObject*>> objects;
    std::vector<std::pair<const Component*, Component*>> components;
};

// Pairs the template's tree with the copy's, object by object (children by position) and component
// by component (the n-th of a type with the n-th of that type), as far as both have them.
void PairTrees(const SceneObject& original, SceneObject& copy, TreePairs& pairs) {
    // Recorded for the whole tree before any field is copied, since a field may refer to an object
    // or component further down.
    pairs.context.copies[&original] = &copy;
    pairs.objects.emplace_back(&original, &copy);
    const auto& from = original.Components();
    const auto& to = copy.Components();
    for (std::size_t i = 0; i < from.size(); ++i) {
        const Component& component = *from[i];
        const std::type_info& type = typeid(component);
        // Counts the earlier components of the same type. For the types A, B, A the last one gets
        // wanted = 1, so the search below passes over the copy's first A and takes its second.
        std::size_t wanted = 0;
        for (std::size_t j = 0; j < i; ++j)
            wanted += typeid(*from[j]) == type ? 1 : 0;
        for (const auto& candidate : to) {
            if (typeid(*candidate) != type) continue;
            // Tests the old value and then lowers it; the break after a match means the wrapped
            // value is not used again.
            if (wanted-- == 0) {
                pairs.context.copies[&component] = candidate.get();
                // Transforms still enter the context above, so references to them are remapped,
                // but their fields are not copied as a component's.
                if (!component.IsA<Transform>()) pairs.components.emplace_back(&component, candidate.get());
                break;
            }
        }
    }
    const std::vector<Transform*>& fromChildren = original.GetTransform().Children();
    const std::vector<Transform*>& toChildren = copy.GetTransform().Children();
    // Stops at the shorter list, so children without a counterpart stay unpaired and untouched.
    // The pairing relies on both sides keeping the same child order.
    for (std::size_t i = 0; i < fromChildren.size() && i < toChildren.size(); ++i)
        PairTrees(fromChildren[i]->GetSceneObject(), toChildren[i]->GetSceneObject(), pairs);
}

// Brings a used copy back to the template's state (see the header); the copy is inactive here,
// so no hook runs, and each pair is written on its own, so their order does not matter.
void ResetFromTemplate(const SceneObject& original, SceneObject& copy) {
    TreePairs pairs;
    PairTrees(original, copy, pairs);
    for (const auto& [object, target] : pairs.objects) {
        target->SetName(object->GetName());
        target->SetTag(object->GetTag());
        target->SetLayer(object->GetLayer());
        // The root is left out because TakeCopy sets its parent, pose and active flag afterwards;
        // switching it on here would run hooks on a half-reset copy.
        if (target != &copy) {
            target->SetActive(object->IsActiveSelf());
            target->GetTransform().SetLocalPosition(object->GetTransform().LocalPosition());
            target->GetTransform().SetLocalRotation(object->GetTransform().LocalRotation());
            target->GetTransform().SetLocalScale(object->GetTransform().LocalScale());
        }
    }
    for (const auto& [from, component] : pairs.components) {
        const TypeInfo* type = TypeRegistry::Global().Find(std::type_index(typeid(*from)));
        // A type missing from the registry is skipped whole, its enabled flag included.
        if (!type) continue;
        for (const FieldInfo& field : type->fields)
            field.copy(*component, *from, pairs.context);
        // The static cast holds because PairTrees only joins components of the same exact type.
        if (const auto* behaviour = ComponentCast<const Behaviour>(from))
            static_cast<Behaviour&>(*component).SetEnabled(behaviour->IsEnabled());
    }
    copy.GetTransform().SetLocalScale(original.GetTransform().LocalScale());
}

void CancelTweens(World& world, SceneObject& root) {
    // Looks the engine up without creating one: where none exists, there is nothing to cancel.
    TweenEngine* tweens = world.FindService<TweenEngine>();
    if (!tweens) return;
    std::vector<SceneObject*> tree;
    CollectTree(root, tree);
    for (SceneObject* object : tree)
        tweens->CancelAll(Ref<SceneObject>(*object));
}

}  // namespace

ObjectPool& ObjectPool::Of(const SceneObject& original) {
    World& world = original.GetWorld();
    auto* directory = world.FindService<PoolDirectory>();
    if (!directory) directory = &world.AddService(std::make_unique<PoolDirectory>());
    // Stays valid while the pool is created below, even if the map grows, as unordered_map does
    // not move its elements. A new entry is an empty reference and a destroyed pool's is a dead
    // one; both lead to a new pool.
    Ref<ObjectPool>& entry = directory->pools[KeyOf(original)];
    if (ObjectPool* pool = entry.Get()) return *pool;
    ObjectPool& made = world.CreateObject("Pool " + original.GetName()).AddComponent<ObjectPool>();
    made.templateObject = Ref<SceneObject>(const_cast<SceneObject&>(original));
    entry = Ref<ObjectPool>(made);
    return made;
}

SceneObject* ObjectPool::Spawn(const Vec3& position, const Quat& rotation, Transform* parent) {
    return TakeCopy(parent, &position, &rotation);
}

SceneObject* ObjectPool::Spawn(Transform* parent) {
    // Null pointers tell TakeCopy to keep the template's local pose.
    return TakeCopy(parent, nullptr, nullptr);
}

SceneObject* ObjectPool::TakeCopy(Transform* parent, const Vec3* position, const Quat* rotation) {
    const SceneObject* original = templateObject.Get();
    if (!original) {
        LogError("object pool '{}' has no template; nothing is spawned", GetSceneObject().GetName());
        return nullptr;
    }
    SceneObject* copy = nullptr;
    // Takes the most recently parked copy first and drops references to destroyed ones until a
    // live copy turns up or the list is empty.
    while (!parked_.empty() && !copy) {
        copy = parked_.back().Get();
        parked_.pop_back();
    }
    if (copy) {
        ResetFromTemplate(*original, *copy);
        Transform& transform = copy->GetTransform();
        transform.SetParent(parent, false);
        // The parent is set by now, which matters for the world position and rotation below: they
        // override this local pose and depend on the parent.
        transform.SetLocalPosition(original->GetTransform().LocalPosition());
        transform.SetLocalRotation(original->GetTransform().LocalRotation());
        if (position) transform.SetPosition(*position);
        if (rotation) transform.SetRotation(*rotation);
        // Activated last, so that the hooks see the copy reset and in its final place.
        copy->SetActive(original->IsActiveSelf());
    } else {
        copy = position ? &Instantiate(*original, *position, *rotation, parent) : &Instantiate(*original, parent);
        ++copiesMade_;
    }
    ForgetDead();
    ++spawnCount_;
    // Taken after ForgetDead, which can replace the whole map and would leave this reference
    // dangling.
    Lease& lease = leases_[KeyOf(*copy)];
    lease.out = true;
    ++lease.serial;
    spawned_.emplace_back(*copy);
    return copy;
}

void ObjectPool::Despawn(SceneObject& copy, float delay) {
    auto it = leases_.find(KeyOf(copy));
    // Refuses both objects this pool has no lease for and copies that are already parked, so a
    // second Despawn cannot park a copy twice.
    if (it == leases_.end() || !it->second.out) {
        LogError("object pool '{}': '{}' is not one of its copies out; it is left alone",
                 GetSceneObject().GetName(), copy.GetName());
        return;
    }
    if (delay <= 0) {
        Return(copy);
        return;
    }
    const Ref<ObjectPool> self(*this);
    const Ref<SceneObject> target(copy);
    // If this is 3 now and the copy's lease says 4 when the delay ends, the copy has gone out
    // again and the call leaves it alone.
    const std::uint32_t serial = it->second.serial;
    // Bound to the pool, not the copy: returning the copy cancels the copy's tweens.
    TweenEngine::Of(GetWorld()).DelayedCall(Ref<SceneObject>(GetSceneObject()), delay, [self, target, serial] {
        ObjectPool* pool = self.Get();
        SceneObject* object = target.Get();
        // Either may have been destroyed during the delay, which is why the call holds references
        // and not plain pointers.
        if (!pool || !object) return;
        auto lease = pool->leases_.find(KeyOf(*object));
        if (lease != pool->leases_.end() && lease->second.out && lease->second.serial == serial)
            pool->Return(*object);
    });
}

void ObjectPool::DespawnAll() {
    // Returning may run hooks that spawn or return others: work on a snapshot.
    const std::vector<Ref<SceneObject>> out = spawned_;
    for (const Ref<SceneObject>& copy : out) {
        if (SceneObject* object = copy.Get()) {
            // Checked again for each copy, because a hook run by an earlier Return may already
            // have sent this one back.
            auto lease = leases_.find(KeyOf(*object));
            if (lease != leases_.end() && lease->second.out) Return(*object);
        }
    }
}

void ObjectPool::Return(SceneObject& copy) {
    // Cleared before any hook can run, so a Despawn of the same copy from its own deactivation is
    // refused.
    leases_[KeyOf(copy)].out = false;
    std::erase(spawned_, Ref<SceneObject>(copy));
    CancelTweens(GetWorld(), copy);
    copy.SetActive(false);
    copy.GetTransform().SetParent(&GetTransform(), false);
    // Parked only after deactivation and the change of parent, so a hook that spawns cannot be
    // given this copy halfway through its return.
    parked_.emplace_back(copy);
    ForgetDead();
}

void ObjectPool::ForgetDead() {
    // Copies destroyed from outside leave stale entries; drop them once they pile up.
    if (leases_.size() <= 2 * (spawned_.size() + parked_.size()) + 16) return;
    std::erase_if(spawned_, [](const Ref<SceneObject>& r) { return !r.IsAlive(); });
    std::erase_if(parked_, [](const Ref<SceneObject>& r) { return !r.IsAlive(); });
    std::unordered_map<std::uint64_t, Lease> live;
    for (const auto* list : {&spawned_, &parked_}) {
        for (const Ref<SceneObject>& r : *list) {
            // Get cannot be null here, as the dead references were erased just above.
            const std::uint64_t key = KeyOf(*r.Get());
            // Carries the serial over, so delayed returns already waiting for these copies still
            // match.
            live[key] = leases_[key];
        }
    }
    leases_ = std::move(live);
}

bool ObjectPool::IsSpawned(const SceneObject& copy) const {
    auto it = leases_.find(KeyOf(copy));
    return it != leases_.end() && it->second.out;
}

std::size_t ObjectPool::SpawnedCount() const {
    std::size_t n = 0;
    // Counts live references, since copies destroyed from outside may still be listed.
    for (const Ref<SceneObject>& r : spawned_)
        n += r.IsAlive() ? 1 : 0;
    return n;
}

std::size_t ObjectPool::ParkedCount() const {
    std::size_t n = 0;
    for (const Ref<SceneObject>& r : parked_)
        n += r.IsAlive() ? 1 : 0;
    return n;
}

void ObjectPool::OnDestroy() {
    World& world = GetWorld();
    for (const auto* list : {&spawned_, &parked_}) {
        for (const Ref<SceneObject>& r : *list) {
            // Copies that are out may sit under parents elsewhere in the scene, so they are
            // destroyed one by one and not left to go with the pool's object.
            if (SceneObject* copy = r.Get()) world.Destroy(copy);
        }
    }
    spawned_.clear();
    parked_.clear();
    // With no leases left, a delayed return that still reaches this pool does nothing.
    leases_.clear();
}

}  // namespace sw::platform
