/*
 * Works out bounds, overlaps and ray hits for boxes, spheres, capsules and planes in closed form.
 * ScaledShape fills in sizes only, so a center and rotation must be set on its result before the
 * other functions can place it in the world. Capsules are handled as a core segment with a radius,
 * and a sphere overlap is a capsule overlap whose segment is a point. Planes count as solid
 * half-spaces, so whatever lies below one overlaps it. No state is kept between calls.
 */
#include "platform/physics/detail/PosedShape.h"

#include <algorithm>
#include <cmath>

namespace sw::platform::physics_detail {
namespace {

// Does the work of infinity: the first slab interval in RayBox, "no hit yet" for capsule rays, and
// the half-size of a plane's bounds.
constexpr float UNBOUNDED = 1e30f;

Vec3 BoxAxis(const PosedShape& box, int i) {
    Vec3 local{0, 0, 0};
    local[i] = 1;
    return box.rotation * local;
}

float Dot(const Vec3& a, const Vec3& b) {
    return glm::dot(a, b);
}

// A ray leaving a surface it starts on must not count as hitting it (a reflected ray starts on
// the surface it bounced off), so only hits where the ray goes into the surface count.
bool Entering(const Vec3& normal, const Vec3& direction) {
    return Dot(normal, direction) < 0;
}

// Solves |m + t * direction| = radius. The direction must be of unit length, which is why the
// quadratic has no leading coefficient. From 5 units away, aimed at the center of a sphere of
// radius 1: b = -5, c = 24, disc = 1, so t = 4.
bool RaySphere(const Vec3& center, float radius, const Vec3& origin, const Vec3& direction, float& t,
               Vec3& normal) {
    const Vec3 m = origin - center;
    const float b = Dot(m, direction);
    const float c = Dot(m, m) - radius * radius;
    // Outside the sphere and moving away from its center: both roots lie behind the origin.
    if (c > 0 && b > 0) return false;
    const float disc = b * b - c;
    if (disc < 0) return false;
    t = -b - std::sqrt(disc);
    if (t < 0) return false;  // starts inside
    // A sphere of radius zero has no outward direction to divide out, so the normal faces back
    // along the ray.
    normal = radius > 0 ? (origin + direction * t - center) / radius : -direction;
    return true;
}

// The side of a finite cylinder round [a, b] (caps excluded: the capsule's spheres cover them).
bool RayCylinderSide(const Vec3& a, const Vec3& b, float radius, const Vec3& origin, const Vec3& direction,
                     float& t, Vec3& normal) {
    const Vec3 axis = b - a;
    const float length = glm::length(axis);
    // Without a segment there is no side; the spheres at the ends are the whole capsule.
    if (length <= 0) return false;
    const Vec3 u = axis / length;
    const Vec3 m = origin - a;
    // Removing the parts along the axis leaves a ray against a circle. dPerp is no longer of unit
    // length, so qa has to stay in the quadratic, but t is still a distance along the original
    // ray.
    const Vec3 dPerp = direction - u * Dot(direction, u);
    const Vec3 mPerp = m - u * Dot(m, u);
    const float qa = Dot(dPerp, dPerp);
    // A ray parallel to the axis can enter only through an end sphere, and dividing by qa would
    // blow up.
    if (qa < 1e-12f) return false;
    const float qb = 2 * Dot(mPerp, dPerp);
    const float qc = Dot(mPerp, mPerp) - radius * radius;
    const float disc = qb * qb - 4 * qa * qc;
    if (disc < 0) return false;
    t = (-qb - std::sqrt(disc)) / (2 * qa);
    if (t < 0) return false;
    // The quadratic is for an endless cylinder; a hit before a or past b is not on this side.
    const float s = Dot(m + direction * t, u);
    if (s < 0 || s > length) return false;
    normal = glm::normalize(mPerp + dPerp * t);
    return true;
}

// Turns the ray into the box's frame and narrows [enter, exit] slab by slab. Rotation keeps
// lengths, so t needs no converting back. With half extents of 1, origin (-5, 0, 0) and direction
// +X, enter = 4, exit = 6 and the normal is -X.
bool RayBox(const PosedShape& box, const Vec3& origin, const Vec3& direction, float& t, Vec3& normal) {
    const Quat inverse = glm::inverse(box.rotation);
    const Vec3 o = inverse * (origin - box.center);
    const Vec3 d = inverse * direction;
    float enter = -UNBOUNDED;
    float exit = UNBOUNDED;
    int enterAxis = -1;
    float enterSign = 0;
    for (int i = 0; i < 3; ++i) {
        const float h = box.halfExtents[i];
        // Parallel to this pair of faces, the ray is between them for its whole length or not at
        // all, so the slab either rejects it or adds no limit.
        if (std::abs(d[i]) < 1e-12f) {
            if (std::abs(o[i]) > h) return false;
            continue;
        }
        float t1 = (-h - o[i]) / d[i];
        float t2 = (h - o[i]) / d[i];
        const float sign = d[i] > 0 ? -1.0f : 1.0f;  // the face met first faces against the ray
        if (t1 > t2) std::swap(t1, t2);
        // The last slab to be entered is where the ray meets the box, so its face gives the
        // normal. On a tie at an edge the lower axis keeps it.
        if (t1 > enter) {
            enter = t1;
            enterAxis = i;
            enterSign = sign;
        }
        exit = std::min(exit, t2);
        if (enter > exit) return false;
    }
    if (enterAxis < 0 || enter < 0) return false;  // starts inside
    t = enter;
    Vec3 local{0, 0, 0};
    local[enterAxis] = enterSign;
    normal = box.rotation * local;
    return true;
}

}  // namespace

Vec3 PosedShape::AxisDirection() const {
    Vec3 local{0, 0, 0};
    // The clamp keeps an axis outside 0..2 from writing past the vector.
    local[std::clamp(axis, 0, 2)] = 1;
    return rotation * local;
}

PosedShape ScaledShape(const ColliderGeometry& geometry, const Vec3& scale) {
    // Mirrored (negative) scales count by their size, so extents and radii never turn negative.
    const Vec3 s = glm::abs(scale);
    PosedShape shape;
    shape.shape = geometry.shape;
    switch (geometry.shape) {
        case ColliderShape::Box:
            shape.halfExtents = glm::abs(geometry.size) * s * 0.5f;
            break;
        case ColliderShape::Sphere:
            // A sphere stays a sphere under uneven scale, taking the largest factor: radius 0.5 at
            // scale (2, 1, 3) becomes 1.5.
            shape.radius = std::abs(geometry.radius) * std::max({s.x, s.y, s.z});
            break;
        case ColliderShape::Capsule: {
            const int axis = std::clamp(geometry.axis, 0, 2);
            float radial = 0;
            for (int i = 0; i < 3; ++i) {
                if (i != axis) radial = std::max(radial, s[i]);
            }
            shape.axis = axis;
            shape.radius = std::abs(geometry.radius) * radial;
            // The height includes the round ends. Height 2 with radius 0.5 leaves a half segment
            // of 0.5; a height below twice the radius is raised to it, which leaves a segment of
            // zero and in effect a sphere.
            const float halfHeight = std::max(std::abs(geometry.height) * s[axis] * 0.5f, shape.radius);
            shape.halfSegment = halfHeight - shape.radius;
            break;
        }
        case ColliderShape::Plane:
            break;
    }
    return shape;
}

Aabb BoundsOf(const PosedShape& shape) {
    switch (shape.shape) {
        case ColliderShape::Box: {
            // Each box axis adds its reach along the world axes. A box with half extents of 1
            // turned 45 degrees about Y reaches about 1.414 along X and Z, and still 1 along Y.
            Vec3 extent{0, 0, 0};
            for (int i = 0; i < 3; ++i)
                extent += glm::abs(BoxAxis(shape, i)) * shape.halfExtents[i];
            return {shape.center - extent, shape.center + extent};
        }
        case ColliderShape::Sphere:
            return {shape.center - Vec3(shape.radius), shape.center + Vec3(shape.radius)};
        case ColliderShape::Capsule: {
            const Vec3 a = shape.SegmentA();
            const Vec3 b = shape.SegmentB();
            return {glm::min(a, b) - Vec3(shape.radius), glm::max(a, b) + Vec3(shape.radius)};
        }
        case ColliderShape::Plane:
            break;
    }
    return {Vec3(-UNBOUNDED), Vec3(UNBOUNDED)};
}

float PointSegmentDistanceSq(const Vec3& p, const Vec3& a, const Vec3& b) {
    const Vec3 ab = b - a;
    const float lengthSq = Dot(ab, ab);
    // Clamping holds the closest point between the ends; a segment of zero length uses a and
    // avoids dividing by zero.
    const float t = lengthSq > 0 ? std::clamp(Dot(p - a, ab) / lengthSq, 0.0f, 1.0f) : 0.0f;
    const Vec3 closest = a + ab * t;
    return Dot(p - closest, p - closest);
}

float SegmentSegmentDistanceSq(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2) {
    // Closest points of two segments, with the degenerate (point) cases first.
    const Vec3 d1 = q1 - p1;
    const Vec3 d2 = q2 - p2;
    const Vec3 r = p1 - p2;
    const float a = Dot(d1, d1);
    const float e = Dot(d2, d2);
    const float f = Dot(d2, r);
    constexpr float EPS = 1e-12f;
    float s = 0;
    float t = 0;
    if (a <= EPS && e <= EPS) return Dot(r, r);
    if (a <= EPS) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = Dot(d1, r);
        if (e <= EPS) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = Dot(d1, d2);
            const float denom = a * e - b * b;
            // Parallel segments make denom vanish. Starting from s = 0 is enough there, since t
            // and the clamps below correct it.
            s = denom > EPS ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // When the best t falls off the second segment, it is pinned to that end and s is
            // worked out again for the pinned point; keeping the old s could give too long a
            // distance.
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    const Vec3 c1 = p1 + d1 * s;
    const Vec3 c2 = p2 + d2 * t;
    return Dot(c1 - c2, c1 - c2);
}

bool BelowPlane(const PosedShape& plane, const PosedShape& shape) {
    const Vec3 n = plane.PlaneNormal();
    const float offset = Dot(n, plane.center);
    switch (shape.shape) {
        case ColliderShape::Sphere:
            return Dot(n, shape.center) - offset - shape.radius <= 0;
        case ColliderShape::Capsule:
            return std::min(Dot(n, shape.SegmentA()), Dot(n, shape.SegmentB())) - offset - shape.radius <= 0;
        case ColliderShape::Box: {
            // How far the box extends from its center along the normal, which places its lowest
            // corner without visiting all eight.
            float reach = 0;
            for (int i = 0; i < 3; ++i)
                reach += shape.halfExtents[i] * std::abs(Dot(n, BoxAxis(shape, i)));
            return Dot(n, shape.center) - offset - reach <= 0;
        }
        case ColliderShape::Plane:
            break;
    }
    return false;  // two planes never meet as a trigger pair: both are static
}

bool CapsuleOverlaps(const PosedShape& shape, const Vec3& a, const Vec3& b, float radius) {
    switch (shape.shape) {
        case ColliderShape::Sphere: {
            const float reach = shape.radius + radius;
            return PointSegmentDistanceSq(shape.center, a, b) <= reach * reach;
        }
        case ColliderShape::Capsule: {
            const float reach = shape.radius + radius;
            return SegmentSegmentDistanceSq(shape.SegmentA(), shape.SegmentB(), a, b) <= reach * reach;
        }
        case ColliderShape::Plane: {
            const Vec3 n = shape.PlaneNormal();
            return std::min(Dot(n, a), Dot(n, b)) - Dot(n, shape.center) - radius <= 0;
        }
        case ColliderShape::Box:
            break;
    }
    // A box against a capsule with a real segment has no closed form here; only the sphere case.
    const Vec3 local = glm::inverse(shape.rotation) * (a - shape.center);
    // The clamped point is the box point nearest to a. A center inside the box clamps to itself,
    // giving distance zero and so an overlap.
    const Vec3 closest = glm::clamp(local, -shape.halfExtents, shape.halfExtents);
    return Dot(local - closest, local - closest) <= radius * radius;
}

bool SphereOverlaps(const PosedShape& shape, const Vec3& center, float radius) {
    return CapsuleOverlaps(shape, center, center, radius);
}

bool RayHits(const PosedShape& shape, const Vec3& origin, const Vec3& direction, float maxDistance,
             float& distance, Vec3& normal) {
    float t = 0;
    Vec3 n{0, 0, 0};
    bool hit = false;
    switch (shape.shape) {
        case ColliderShape::Box:
            hit = RayBox(shape, origin, direction, t, n);
            break;
        case ColliderShape::Sphere:
            hit = RaySphere(shape.center, shape.radius, origin, direction, t, n);
            break;
        case ColliderShape::Capsule: {
            const Vec3 a = shape.SegmentA();
            const Vec3 b = shape.SegmentB();
            // Needed because a ray starting in the middle of the capsule, outside both end
            // spheres, could otherwise report hitting one of them from within.
            if (PointSegmentDistanceSq(origin, a, b) < shape.radius * shape.radius) return false;
            // From outside, the capsule is entered at the nearest entry into any of its three
            // pieces.
            float best = UNBOUNDED;
            float ti = 0;
            Vec3 ni{0, 0, 0};
            if (RaySphere(a, shape.radius, origin, direction, ti, ni) && ti < best) {
                best = ti;
                n = ni;
            }
            if (RaySphere(b, shape.radius, origin, direction, ti, ni) && ti < best) {
                best = ti;
                n = ni;
            }
            if (RayCylinderSide(a, b, shape.radius, origin, direction, ti, ni) && ti < best) {
                best = ti;
                n = ni;
            }
            hit = best < UNBOUNDED;
            t = best;
            break;
        }
        case ColliderShape::Plane: {
            n = shape.PlaneNormal();
            const float height = Dot(n, origin) - Dot(n, shape.center);
            const float approach = Dot(n, direction);
            // Starting below the plane is starting inside it. A ray running level or away never
            // meets it, and is stopped before the division.
            if (height < 0 || approach >= 0) return false;
            t = -height / approach;
            hit = true;
            break;
        }
    }
    // The outputs are written only past this check, so a miss leaves the caller's distance and
    // normal untouched.
    if (!hit || t > maxDistance || !Entering(n, direction)) return false;
    distance = t;
    normal = n;
    return true;
}

}  // namespace sw::platform::physics_detail
