#include "platform/physics/detail/ConvexOverlap.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/detail/BulletConvert.h"

namespace sw::platform::physics_detail {
namespace {

// How far a quick answer keeps from touching. GJK stops within a ten-thousandth of the distance
// it measures (well under 0.1 mm for shapes of a few metres), so 1 mm leaves it a wide berth.
constexpr float BAND = 1e-3f;

struct Frame {
    Vec3 center;
    Vec3 axis[3];
};

Frame FrameOf(const PosedShape& shape) {
    const glm::mat3 basis = glm::mat3_cast(shape.rotation);
    return {shape.center, {basis[0], basis[1], basis[2]}};
}

Vec3 CoreOf(const ConvexPart& box) {
    return ToVec3(static_cast<const btBoxShape*>(box.shape)->getHalfExtentsWithoutMargin());
}

// Squared distance from a point to a box of half extents `half` in `frame`.
float DistanceSqToBox(const Frame& frame, const Vec3& half, const Vec3& point) {
    const Vec3 d = point - frame.center;
    float sum = 0;
    for (int i = 0; i < 3; ++i) {
        const float outside = std::abs(glm::dot(d, frame.axis[i])) - half[i];
        if (outside > 0) sum += outside * outside;
    }
    return sum;
}

// Half the width of a box along a unit axis.
float BoxReach(const Frame& frame, const Vec3& half, const Vec3& along) {
    return half.x * std::abs(glm::dot(frame.axis[0], along)) + half.y * std::abs(glm::dot(frame.axis[1], along)) +
           half.z * std::abs(glm::dot(frame.axis[2], along));
}

bool Within(float distanceSq, float reach) {
    return reach > 0 && distanceSq <= reach * reach;
}

// Yes, no, or ask GJK.
enum class Quick { Overlap, Apart, Unsure };

Quick BoxCapsule(const ConvexPart& box, const ConvexPart& capsule) {
    const Frame frame = FrameOf(*box.posed);
    const Vec3 core = CoreOf(box);
    const float margin = box.shape->getMargin();
    const Vec3 a = capsule.posed->SegmentA();
    const Vec3 b = capsule.posed->SegmentB();
    const float radius = capsule.shape->getMargin();
    // The whole box holds the rounded one, so a gap against the whole box is a gap.
    const Vec3 whole = core + Vec3(margin);
    const Vec3 halfSegment = (b - a) * 0.5f;
    const Vec3 offset = (a + halfSegment) - frame.center;
    for (int i = 0; i < 3; ++i) {
        const float gap = std::abs(glm::dot(offset, frame.axis[i])) - whole[i] -
                          std::abs(glm::dot(halfSegment, frame.axis[i])) - radius;
        if (gap > BAND) return Quick::Apart;
    }
    const float reach = margin + radius - BAND;
    for (const Vec3& point : {a, b, a + halfSegment}) {
        if (Within(DistanceSqToBox(frame, core, point), reach)) return Quick::Overlap;
    }
    return Quick::Unsure;
}

Quick BoxBox(const ConvexPart& boxA, const ConvexPart& boxB) {
    const Frame frameA = FrameOf(*boxA.posed);
    const Frame frameB = FrameOf(*boxB.posed);
    const Vec3 coreA = CoreOf(boxA);
    const Vec3 coreB = CoreOf(boxB);
    const float marginA = boxA.shape->getMargin();
    const float marginB = boxB.shape->getMargin();
    const Vec3 wholeA = coreA + Vec3(marginA);
    const Vec3 wholeB = coreB + Vec3(marginB);
    const Vec3 offset = frameB.center - frameA.center;
    for (int i = 0; i < 3; ++i) {
        const Vec3& u = frameA.axis[i];
        if (std::abs(glm::dot(offset, u)) - wholeA[i] - BoxReach(frameB, wholeB, u) > BAND) return Quick::Apart;
        const Vec3& v = frameB.axis[i];
        if (std::abs(glm::dot(offset, v)) - wholeB[i] - BoxReach(frameA, wholeA, v) > BAND) return Quick::Apart;
    }
    // A centre lies in its own core, so a centre near enough the other core is an overlap.
    const float reach = marginA + marginB - BAND;
    if (Within(DistanceSqToBox(frameB, coreB, frameA.center), reach) ||
        Within(DistanceSqToBox(frameA, coreA, frameB.center), reach))
        return Quick::Overlap;
    return Quick::Unsure;
}

}  // namespace

bool ConvexOverlaps(const ConvexPart& a, const ConvexPart& b) {
    Quick quick = Quick::Unsure;
    if (a.posed->shape == ColliderShape::Box && b.posed->shape == ColliderShape::Box) {
        quick = BoxBox(a, b);
    } else if (a.posed->shape == ColliderShape::Box && b.posed->shape == ColliderShape::Capsule) {
        quick = BoxCapsule(a, b);
    } else if (b.posed->shape == ColliderShape::Box && a.posed->shape == ColliderShape::Capsule) {
        quick = BoxCapsule(b, a);
    }
    if (quick != Quick::Unsure) return quick == Quick::Overlap;
    return ConvexOverlapsByGjk(a, b);
}

bool ConvexOverlapsByGjk(const ConvexPart& a, const ConvexPart& b) {
    // A distance between the shapes' cores, compared with the margins Bullet keeps around them.
    // Only yes or no is wanted, so no penetration depth is sought.
    const btTransform poseA = ToBt(a.posed->center, a.posed->rotation);
    const btTransform poseB = ToBt(b.posed->center, b.posed->rotation);
    btGjkEpaSolver2::sResults distance;
    if (btGjkEpaSolver2::Distance(a.shape, poseA, b.shape, poseB, poseB.getOrigin() - poseA.getOrigin(), distance))
        return distance.distance <= a.shape->getMargin() + b.shape->getMargin();
    if (distance.status == btGjkEpaSolver2::sResults::Penetrating) return true;
    // The distance search gave up (a degenerate pose): the full test decides.
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver penetration;
    btGjkPairDetector detector(a.shape, b.shape, &simplex, &penetration);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = poseA;
    input.m_transformB = poseB;
    btPointCollector result;
    detector.getClosestPoints(input, result, nullptr);
    return result.m_hasResult && result.m_distance <= 0;
}

}  // namespace sw::platform::physics_detail
