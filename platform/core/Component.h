#pragma once
// A Component is a piece of a SceneObject: data and behaviour attached to it. Components are owned
// by their object, created through SceneObject::AddComponent (or a scene file) and destroyed with it
// or through World::Destroy.

#include <cstdint>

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
    std::uint8_t hooks_ = 0;  // which per-frame hooks the concrete type overrides (see Behaviour)
    bool awoken_ = false;
    bool enabledNotified_ = false;  // OnEnable ran last (and OnDisable not since)
    bool destroying_ = false;
};

}  // namespace sw::platform
