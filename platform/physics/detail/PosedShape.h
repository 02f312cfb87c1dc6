#pragma once
// A collider's shape placed in the world, in world units, and the exact tests the queries and the
// trigger pass run on it. Plain geometry: no engine objects, no Bullet.

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/physics/Collider.h"

namespace sw::platform::physics_detail {

struct PosedShape {
    ColliderShape shape = ColliderShape::Box;
    Vec3 center{0, 0, 0};  // world position of the shape's center (a point on a plane)
    Quat rotation{1, 0, 0, 0};
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};  // box
    float radius = 0.5f;                 // sphere, capsule
    float halfSegment = 0;               // capsule: half the length of its core segment
    int axis = 1;                        // capsule: 0 = X, 1 = Y, 2 = Z (local)

    // Capsule core segment ends; plane normal and offset (n . p = offset on the plane).
    [[nodiscard]] Vec3 AxisDirection() const;
    [[nodiscard]] Vec3 SegmentA() const { return center - AxisDirection() * halfSegment; }
    [[nodiscard]] Vec3 SegmentB() const { return center + AxisDirection() * halfSegment; }
    [[nodiscard]] Vec3 PlaneNormal() const { return rotation * VEC3_UP; }
};

// The geometry scaled by the object's (lossy) scale; pose fields are left for the caller.
[[nodiscard]] PosedShape ScaledShape(const ColliderGeometry& geometry, const Vec3& scale);

struct Aabb {
    Vec3 min{0, 0, 0};
    Vec3 max{0, 0, 0};
    [[nodiscard]] bool Overlaps(const Aabb& other) const {
        return min.x <= other.max.x && max.x >= other.min.x && min.y <= other.max.y && max.y >= other.min.y &&
               min.z <= other.max.z && max.z >= other.min.z;
    }
};
// Planes get an unbounded box.
[[nodiscard]] Aabb BoundsOf(const PosedShape& shape);

// Touching counts as overlapping.
[[nodiscard]] bool SphereOverlaps(const PosedShape& shape, const Vec3& center, float radius);
// A capsule round segment [a, b]. Against a box only the sphere case (a == b) is answered: box
// against box or capsule goes through the general convex test of the trigger pass.
[[nodiscard]] bool CapsuleOverlaps(const PosedShape& shape, const Vec3& a, const Vec3& b, float radius);
[[nodiscard]] bool BelowPlane(const PosedShape& plane, const PosedShape& shape);

// Ray (unit direction) against a shape: the entry distance in [0, maxDistance] and the outward
// normal there. A ray that starts inside the shape does not hit it.
[[nodiscard]] bool RayHits(const PosedShape& shape, const Vec3& origin, const Vec3& direction,
                           float maxDistance, float& distance, Vec3& normal);

// Squared distance between segments [p1, q1] and [p2, q2].
[[nodiscard]] float SegmentSegmentDistanceSq(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2);
[[nodiscard]] float PointSegmentDistanceSq(const Vec3& p, const Vec3& a, const Vec3& b);

}  // namespace sw::platform::physics_detail
