#pragma once
// A sphere overlap query around the object's own position, configured in the scene and read
// without allocating: the result array is made once, before the first frame.

#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::lib {

class OverlapSphere : public platform::Behaviour {
  public:
    std::int32_t resultMax = 20;
    float radius = 5;
    platform::LayerMask layerMask = platform::ALL_LAYERS;
    std::int32_t overlapCount = 0;
    // Length `resultMax`; entries at or past `overlapCount` are stale.
    std::vector<platform::Ref<platform::Collider>> hitResult;

    // The colliders within `radius` of the object's world position on `layerMask`, at most
    // `resultMax` of them, into `hitResult`. True when it found any.
    bool Overlap();
    bool Overlap(float _radius);
    [[nodiscard]] bool hasOverlaped() const { return overlapCount > 0; }

    static void Reflect(platform::TypeBuilder<OverlapSphere>& t);

  protected:
    void Start() override;

  private:
    void Allocate();
};

}  // namespace sw::lib
