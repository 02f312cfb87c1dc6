#pragma once
// Whether a box overlaps a box or a capsule, as Bullet's shapes see it: each shape is its core
// (a box shrunk by its margin, a capsule's segment) grown by its margin, so box corners are
// rounded by the margin. The trigger pass asks this for every such pair on every step.
//
// The answer is Bullet's GJK distance between the cores compared with the margins. Most pairs are
// either plainly apart or plainly inside each other, and for those a few dot products answer the
// same: only pairs near touching go to GJK. "Plainly" keeps a band well beyond GJK's own
// tolerance, so the quick answers never differ from GJK's.

#include <btBulletCollisionCommon.h>

#include "platform/physics/detail/PosedShape.h"

namespace sw::platform::physics_detail {

// A box or capsule with the Bullet shape it was built as (the margin is read from it).
struct ConvexPart {
    const PosedShape* posed = nullptr;
    const btConvexShape* shape = nullptr;
};

// Box against box, or box against capsule (either order). Touching counts as overlapping.
[[nodiscard]] bool ConvexOverlaps(const ConvexPart& a, const ConvexPart& b);

// The same question put to GJK alone, with no quick answers: what ConvexOverlaps must agree with.
[[nodiscard]] bool ConvexOverlapsByGjk(const ConvexPart& a, const ConvexPart& b);

}  // namespace sw::platform::physics_detail
