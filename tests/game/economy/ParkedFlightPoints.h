#pragma once
// Curved flights keep their two points, inactive, with the flown item for its next flight. Tests
// that bound the scene objects a pile or the stack needs count without them.

#include <cstddef>
#include <string_view>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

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

// Scene objects of the world, parked flight points left out.
inline std::size_t ObjectsBesideParkedFlightPoints(const platform::World& world) {
    std::size_t parked = 0;
    for (const platform::SceneObject* root : world.Roots())
        parked += ParkedFlightPointsUnder(root->GetTransform());
    return world.ObjectCount() - parked;
}

}  // namespace sw::game::test_level
