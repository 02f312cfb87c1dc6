/*
 * Copies a tree of objects in two passes. CopyTree first builds dormant objects and components and
 * records each original with its copy; CloneDormant then copies the registered fields, using that
 * record to redirect references. The Instantiate functions add a position and wake the result
 * last, so nothing in the copy runs half filled.
 */
#include "platform/scene/Instantiate.h"

#include <cassert>

#include "platform/core/Log.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::platform {
namespace {

// A component whose fields still wait for the second pass.
struct ComponentPair {
    const Component* original;
    Component* copy;
    const TypeInfo* type;
};

// Parents are made before their children, so each child has a copied transform to hang under. Only
// the shape, the object settings and empty components are made here.
SceneObject& CopyTree(World& world, const SceneObject& original, Transform* parent, CloneContext& copies,
                      std::vector<ComponentPair>& pairs) {
    SceneObject& copy = world.CreateDormantObject(original.GetName(), parent);
    copy.SetTag(original.GetTag());
    copy.SetLayer(original.GetLayer());
    copy.SetStatic(original.IsStatic());
    copy.SetActive(original.IsActiveSelf());
    const Transform& from = original.GetTransform();
    Transform& to = copy.GetTransform();
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
    copies.copies[&original] = &copy;
    copies.copies[&from] = &to;
    for (const auto& component : original.Components()) {
        // A new object already has its transform, which was filled and mapped above.
        if (component.get() == &from) continue;
        // Looked up by the component's actual type, not the base it is stored as. One without an
        // entry is logged and left out, and references to it keep pointing at the original.
        const TypeInfo* type = TypeRegistry::Global().Find(std::type_index(typeid(*component)));
        if (!type || !type->IsComponent()) {
            LogError("cannot copy a component of '{}': its type is not registered", original.GetName());
            continue;
        }
        Component& made = type->addTo(copy);
        if (auto* behaviour = dynamic_cast<const Behaviour*>(component.get())) {
            static_cast<Behaviour&>(made).SetEnabled(behaviour->IsEnabled());
        }
        copies.copies[component.get()] = &made;
        pairs.push_back({component.get(), &made, type});
    }
    for (const Transform* child : from.Children()) {
        CopyTree(world, child->GetSceneObject(), &to, copies, pairs);
    }
    return copy;
}

void Place(SceneObject& copy, const Vec3* position, const Quat* rotation) {
    if (position) copy.GetTransform().SetPosition(*position);
    if (rotation) copy.GetTransform().SetRotation(*rotation);
}

SceneObject& InstantiateWith(const SceneObject& original, Transform* parent, const Vec3* position,
                             const Quat* rotation, CloneContext& copies) {
    SceneObject& copy = CloneDormant(original, parent, &copies);
    Place(copy, position, rotation);
    // Woken only after placing, so its hooks see the final position. Under a dormant parent the
    // copy stays dormant too.
    if (!parent || !parent->GetSceneObject().IsDormant()) copy.GetWorld().Wake(copy);
    return copy;
}

}  // namespace

SceneObject& CloneDormant(const SceneObject& original, Transform* parent, CloneContext* copiesOut) {
    // The parent decides the world, so an original can be copied into a world other than its own.
    World& world = parent ? parent->GetSceneObject().GetWorld() : original.GetWorld();
    CloneContext local;
    CloneContext& copies = copiesOut ? *copiesOut : local;
    std::vector<ComponentPair> pairs;
    SceneObject& copy = CopyTree(world, original, parent, copies, pairs);
    // Fields last, once every copy exists, so that references inside the tree can be remapped.
    for (const ComponentPair& pair : pairs) {
        for (const FieldInfo& field : pair.type->fields)
            field.copy(*pair.copy, *pair.original, copies);
    }
    return copy;
}

SceneObject& Instantiate(const SceneObject& original, Transform* parent) {
    CloneContext copies;
    return InstantiateWith(original, parent, nullptr, nullptr, copies);
}

SceneObject& Instantiate(const SceneObject& original, const Vec3& position, const Quat& rotation,
                         Transform* parent) {
    CloneContext copies;
    return InstantiateWith(original, parent, &position, &rotation, copies);
}

namespace detail {
Object& InstantiateFor(const Component& original, Transform* parent, const Vec3* position,
                       const Quat* rotation) {
    CloneContext copies;
    // The whole object is copied, children included; the map then tells which new component stands
    // for `original`.
    InstantiateWith(original.GetSceneObject(), parent, position, rotation, copies);
    Object* copy = copies.CopyOf(&original);
    assert(copy && "the component's type must be registered to be copied");
    return *copy;
}
}  // namespace detail

}  // namespace sw::platform
