#pragma once
// A SceneObject is a named node of a scene: a Transform and a list of components. Objects are
// made by the World (CreateObject, Instantiate, scene loading) and destroyed through it.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Component.h"
#include "platform/core/Guid.h"
#include "platform/core/Transform.h"

namespace sw::platform {

class SceneObject final : public Object {
  public:
    ~SceneObject() override;

    [[nodiscard]] const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] const std::string& GetTag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    [[nodiscard]] bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    // 0..31; out of range values are clamped with an error.
    [[nodiscard]] int GetLayer() const { return layer_; }
    void SetLayer(int layer);
    [[nodiscard]] bool IsStatic() const { return static_; }
    void SetStatic(bool isStatic) { static_ = isStatic; }

    // The object's own flag, and whether it and every ancestor are active.
    [[nodiscard]] bool IsActiveSelf() const { return activeSelf_; }
    [[nodiscard]] bool IsActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Survives scene loads (set on the root of the object's tree).
    [[nodiscard]] bool IsPersistent() const;
    // Part of a template asset: never runs, only serves as the original of copies.
    [[nodiscard]] bool IsTemplate() const { return template_; }
    // Built but not yet woken: runs no hooks (see World::Wake).
    [[nodiscard]] bool IsDormant() const { return dormant_; }
    // The scene the object came from (-1 for objects made by code outside any scene load).
    [[nodiscard]] int GetSceneIndex() const { return sceneIndex_; }

    // The identifier stored with the object in its scene file, if it has one.
    [[nodiscard]] const std::optional<Guid>& GetGuid() const { return guid_; }
    void SetGuid(std::optional<Guid> guid) { guid_ = guid; }

    [[nodiscard]] Transform& GetTransform() const { return *transform_; }
    [[nodiscard]] World& GetWorld() const { return *world_; }

    // Adds a component; when the object is active it gets Awake and OnEnable at once.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
        T& ref = *component;
        Attach(std::move(component), Behaviour::HooksOf<T>());
        return ref;
    }

    template <typename T>
    [[nodiscard]] T* GetComponent() const {
        for (const auto& component : components_) {
            if (T* match = As<T>(component.get())) return match;
        }
        return nullptr;
    }
    template <typename T>
    [[nodiscard]] std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_) {
            if (T* match = As<T>(component.get())) found.push_back(match);
        }
        return found;
    }
    // Depth first, this object first. Inactive objects are skipped unless asked for.
    template <typename T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (Transform* child : transform_->Children()) {
            if (T* found = child->GetSceneObject().GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <typename T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    // This object, then its parent, and so on up.
    template <typename T>
    [[nodiscard]] T* GetComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->Parent()) {
            if (T* found = t->GetSceneObject().GetComponent<T>()) return found;
        }
        return nullptr;
    }

    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    [[nodiscard]] SceneObject* AsSceneObject() override { return this; }

  private:
    friend class World;
    explicit SceneObject(World& world, std::string name);

    void Attach(std::unique_ptr<Component> component, std::uint8_t hooks);

    // The component as a T, or null. Component classes go through the kept answers; any other
    // class (an interface a component may also implement) through the cast itself.
    template <typename T>
    static T* As(Component* component) {
        if constexpr (std::is_base_of_v<Component, T>) {
            return component->IsA<T>() ? static_cast<T*>(component) : nullptr;
        } else {
            return dynamic_cast<T*>(component);
        }
    }

    template <typename T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& component : components_) {
            if (T* match = As<T>(component.get())) found.push_back(match);
        }
        for (Transform* child : transform_->Children()) {
            child->GetSceneObject().CollectInChildren(found, includeInactive);
        }
    }

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool static_ = false;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // false until the world wakes the object
    bool dormant_ = true;             // no lifecycle until woken (templates stay dormant)
    bool template_ = false;
    bool persistent_ = false;
    bool destroying_ = false;
    int sceneIndex_ = -1;
    std::size_t worldSlot_ = 0;  // index in the world's object list
    std::optional<Guid> guid_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;  // the transform first
};

}  // namespace sw::platform
