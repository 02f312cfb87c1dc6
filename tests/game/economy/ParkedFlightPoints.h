#pragma once
// Curved flights keep their two points, inactive, with the flown item for its next flight, and a
// used-up item waits, inactive, in its pool for its next use. Tests that bound the scene objects a
// pile or the stack needs count without those waiting objects.

#include <cstddef>
#include <string_view>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/pool/ObjectPool.h"

namespace sw::game::test_level {

inline std::size_t ParkedFlightPointsUnder(const platform::Transform& node) {
    const platform::SceneObject& object = node.GetSceneObject();
    const std::string_view name = object.GetName();
    std::size_t count =
        (!object.IsActiveSelf() && (name == "CurvyTracingOrigin" || name == "CurvyTracingMid")) ? 1 : 0;
    for (const platform::Transform* child : node.Children())
        count += ParkedFlightPointsUnder(*child);
    return count;
}

inline std::size_t ObjectsUnder(const platform::Transform& node) {
    std::size_t count = 1;
    for (const platform::Transform* child : node.Children())
        count += ObjectsUnder(*child);
    return count;
}

// Scene objects of the world, parked flight points and parked pool copies left out.
inline std::size_t ObjectsBesideParkedFlightPoints(const platform::World& world) {
    std::size_t parked = 0;
    for (const platform::SceneObject* root : world.Roots()) {
        parked += ParkedFlightPointsUnder(root->GetTransform());
        if (!root->GetComponent<platform::ObjectPool>()) continue;
        for (const platform::Transform* copy : root->GetTransform().Children())
            if (!copy->GetSceneObject().IsActiveSelf()) parked += ObjectsUnder(*copy);
    }
    return world.ObjectCount() - parked;
}

}  // namespace sw::game::test_level
