#include "lib/util/OverlapSphere.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace sw::lib {

void OverlapSphere::Start() {
    Allocate();
}

void OverlapSphere::Allocate() {
    hitResult.resize(static_cast<std::size_t>(std::max(resultMax, 0)));
}

bool OverlapSphere::Overlap() {
    // Made before the first frame; this only catches a query that comes before Start, or after a
    // change of capacity.
    if (hitResult.size() != static_cast<std::size_t>(std::max(resultMax, 0))) Allocate();
    platform::PhysicsWorld& physics = platform::PhysicsWorld::Of(GetWorld());
    overlapCount = physics.OverlapSphere(GetTransform().Position(), radius, hitResult, layerMask);
    return overlapCount > 0;
}

bool OverlapSphere::Overlap(float _radius) {
    radius = _radius;
    return Overlap();
}

void OverlapSphere::Reflect(platform::TypeBuilder<OverlapSphere>& t) {
    t.Field("resultMax", &OverlapSphere::resultMax)
        .Field("radius", &OverlapSphere::radius)
        .Field("layerMask", &OverlapSphere::layerMask);
}

}  // namespace sw::lib
