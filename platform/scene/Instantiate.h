#pragma once
// Copies of objects: of a template, or of a live object. References inside the copied tree point
// to the copies; references outside it stay as they were. Only registered fields are copied.

#include "platform/core/World.h"
#include "platform/scene/FieldCodec.h"

namespace sw::platform {

// A dormant copy (no hooks run yet) under `parent`, keeping the original's local pose. When
// `copies` is given it receives the original-to-copy map of every object and component.
SceneObject& CloneDormant(const SceneObject& original, Transform* parent, CloneContext* copies = nullptr);

// A live copy under `parent` (a root when null) keeping the original's local pose.
SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr);
// A live copy placed at a world position and rotation.
SceneObject& Instantiate(const SceneObject& original, const Vec3& position, const Quat& rotation,
                         Transform* parent = nullptr);

namespace detail {
Object& InstantiateFor(const Component& original, Transform* parent, const Vec3* position,
                       const Quat* rotation);
}  // namespace detail

// The copy's counterpart of a component of the original (its type must be registered).
template <typename T>
T& Instantiate(const T& original, Transform* parent = nullptr) {
    return static_cast<T&>(detail::InstantiateFor(original, parent, nullptr, nullptr));
}
template <typename T>
T& Instantiate(const T& original, const Vec3& position, const Quat& rotation, Transform* parent = nullptr) {
    return static_cast<T&>(detail::InstantiateFor(original, parent, &position, &rotation));
}

}  // namespace sw::platform
