#pragma once
// A Component is a piece of a SceneObject: data and behaviour attached to it. Components are owned
// by their object, created through SceneObject::AddComponent (or a scene file) and destroyed with it
// or through World::Destroy.

#include <cstdint>
#include <type_traits>

#include "platform/core/ComponentType.h"
#include "platform/core/Object.h"

namespace sw::platform {

class SceneObject;
class Transform;
class World;

class Component : public Object {
  public:
    ~Component() override;

    [[nodiscard]] SceneObject& GetSceneObject() const { return *owner_; }
    [[nodiscard]] Transform& GetTransform() const;
    [[nodiscard]] World& GetWorld() const;

    // Components without an enabled flag count as always enabled.
    [[nodiscard]] virtual bool IsEnabledSelf() const { return true; }
    // Enabled, on an object active in the hierarchy, and past Awake.
    [[nodiscard]] bool IsActiveAndEnabled() const { return enabledNotified_; }

    [[nodiscard]] Component* AsComponent() final { return this; }

    // Whether this component is a T (T's subclasses included): what dynamic_cast would say, without
    // its cost after the first time a class is asked about T.
    template <typename T>
    [[nodiscard]] bool IsA() const {
        static_assert(std::is_base_of_v<Component, T>, "IsA names component classes only");
        if constexpr (std::is_same_v<T, Component>) {
            return true;
        } else {
            // Found lazily, so components built by any path (code, scene files, copies) take part.
            const std::type_info& now = typeid(*this);
            if (!type_) type_ = &ComponentType::For(now);
            // Inside a base class's destructor the object is only that base: then the cast answers,
            // as it would have, and nothing is kept for the class the object was.
            if (&now != &type_->Type()) return dynamic_cast<const T*>(this) != nullptr;
            const std::uint32_t id = ComponentType::IdOf<T>();
            if (const std::optional<bool> known = type_->Known(id)) return *known;
            const bool is = dynamic_cast<const T*>(this) != nullptr;
            type_->Learn(id, is);
            return is;
        }
    }

  protected:
    Component() = default;

    // Engine hooks, in order: Awake once when the object is first active in the hierarchy; then
    // OnEnable/OnDisable each time the component becomes enabled-and-active or stops being so;
    // OnDestroy once before the component goes (only when Awake ran).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  private:
    friend class World;
    friend class SceneObject;

    SceneObject* owner_ = nullptr;
    mutable ComponentType* type_ = nullptr;  // the record of this object's most derived class
    std::uint8_t hooks_ = 0;  // which per-frame hooks the concrete type overrides (see Behaviour)
    bool awoken_ = false;
    bool enabledNotified_ = false;  // OnEnable ran last (and OnDisable not since)
    bool destroying_ = false;
};

// The component as a T (a component class, const or not), or null: dynamic_cast's answer through
// the kept table, for code that holds a base pointer and asks for a subclass.
template <typename T, typename From>
[[nodiscard]] T* ComponentCast(From* component) {
    static_assert(std::is_base_of_v<Component, std::remove_const_t<From>>, "ComponentCast starts from a component");
    using Plain = std::remove_const_t<T>;
    if (!component || !component->template IsA<Plain>()) return nullptr;
    return static_cast<T*>(component);
}

}  // namespace sw::platform
