// Sphere overlaps and ray casts over the collider table. Each collider's posed shape and bounds
// are kept current by the step and by registration, so a query is a scan with a cheap bounds test
// and an exact test for the few that pass; nothing is allocated.

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/detail/PhysicsImpl.h"

namespace sw::platform {
namespace {

bool Admits(const ColliderEntry& entry, LayerMask mask, QueryTriggers triggers) {
    // The trigger flag is in the entry itself, so it is checked before reaching through the
    // collider for its layer.
    if (entry.trigger && triggers == QueryTriggers::Ignore) return false;
    return MaskHasLayer(mask, entry.collider->GetSceneObject().GetLayer());
}

// Slab test of a ray (unit direction) against bounds, up to maxDistance.
bool RayMeetsBounds(const physics_detail::Aabb& bounds, const Vec3& origin, const Vec3& direction,
                    float maxDistance) {
    // Starting at 0 instead of minus infinity lets a ray that begins inside the bounds pass and
    // rejects bounds wholly behind it.
    float enter = 0;
    float exit = maxDistance;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(direction[i]) < 1e-12f) {
            if (origin[i] < bounds.min[i] || origin[i] > bounds.max[i]) return false;
            continue;
        }
        const float inverse = 1.0f / direction[i];
        float t1 = (bounds.min[i] - origin[i]) * inverse;
        float t2 = (bounds.max[i] - origin[i]) * inverse;
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        exit = std::min(exit, t2);
        if (enter > exit) return false;
    }
    return true;
}

}  // namespace

int PhysicsWorld::Impl::OverlapSphere(const Vec3& center, float radius, std::span<Ref<Collider>> results,
                                      LayerMask mask, QueryTriggers triggers) const {
    // Written as a negation so that a NaN radius is refused along with negative ones. A radius of
    // zero is a valid point query.
    if (results.empty() || !(radius >= 0)) return 0;
    const physics_detail::Aabb query{center - Vec3(radius), center + Vec3(radius)};
    int count = 0;
    for (int slot : liveColliders) {
        const ColliderEntry& entry = colliders[static_cast<std::size_t>(slot)];
        if (!entry.bounds.Overlaps(query) || !Admits(entry, mask, triggers)) continue;
        if (!physics_detail::SphereOverlaps(entry.posed, center, radius)) continue;
        results[static_cast<std::size_t>(count++)] = Ref<Collider>(entry.collider);
        // Stopping when the span is full keeps the write above in range. The results are then the
        // first matches in slot order, not the nearest.
        if (static_cast<std::size_t>(count) == results.size()) break;
    }
    return count;
}

int PhysicsWorld::Impl::RaycastAll(const Ray& ray, std::span<RaycastHit> results, float maxDistance,
                                   LayerMask mask, QueryTriggers triggers) const {
    const float length = glm::length(ray.direction);
    // The negated tests also refuse NaN, and a direction too short to normalize gives no hits.
    if (results.empty() || !(length > 1e-12f) || !(maxDistance >= 0)) return 0;
    // RayHits and the bounds test need a unit direction; with it, distances come out in world
    // units whatever length the caller's direction had.
    const Vec3 direction = ray.direction / length;
    // An infinite range becomes the largest finite float.
    const float reach = std::isfinite(maxDistance) ? maxDistance : std::numeric_limits<float>::max();
    const std::size_t capacity = results.size();
    std::size_t count = 0;
    for (int slot : liveColliders) {
        const ColliderEntry& entry = colliders[static_cast<std::size_t>(slot)];
        // A plane's bounds are unbounded, so the slab test would tell nothing about it.
        if (entry.posed.shape != ColliderShape::Plane &&
            !RayMeetsBounds(entry.bounds, ray.origin, direction, reach))
            continue;
        if (!Admits(entry, mask, triggers)) continue;
        float distance = 0;
        Vec3 normal{0, 0, 0};
        if (!physics_detail::RayHits(entry.posed, ray.origin, direction, reach, distance, normal)) continue;
        // Keep the nearest `capacity` hits, sorted, by insertion.
        std::size_t at = count;
        // A full span takes a new hit only if it beats the farthest one held, which is then
        // dropped. With capacity 2 holding 3 and 7, a hit at 5 replaces the 7, and a hit at 8 is
        // skipped.
        if (count < capacity) {
            ++count;
        } else if (distance < results[capacity - 1].distance) {
            at = capacity - 1;
        } else {
            continue;
        }
        // Farther hits shift up one place to open the gap. The strict comparison leaves equal
        // distances in slot order.
        while (at > 0 && results[at - 1].distance > distance) {
            results[at] = results[at - 1];
            --at;
        }
        results[at] =
            RaycastHit{ray.origin + direction * distance, normal, distance, Ref<Collider>(entry.collider)};
    }
    return static_cast<int>(count);
}

}  // namespace sw::platform
