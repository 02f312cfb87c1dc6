// The trigger pass's box test answers most pairs without GJK; these tests hold it to GJK's answer.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

#include "platform/physics/detail/ConvexOverlap.h"
#include "platform/physics/detail/BulletConvert.h"

namespace sw::test {
namespace {

using platform::ColliderShape;
using platform::Quat;
using platform::Vec3;
using platform::physics_detail::ConvexOverlaps;
using platform::physics_detail::ConvexOverlapsByGjk;
using platform::physics_detail::ConvexPart;
using platform::physics_detail::PosedShape;
using platform::physics_detail::ToBt;

// A posed shape with its Bullet shape, built the way the physics service builds them.
struct Part {
    PosedShape posed;
    std::unique_ptr<btConvexShape> shape;

    [[nodiscard]] ConvexPart View() const { return {&posed, shape.get()}; }
};

Part Box(const Vec3& half, const Vec3& at, const Quat& rotation = Quat(1, 0, 0, 0), float margin = 0.04f) {
    Part part;
    part.posed.shape = ColliderShape::Box;
    part.posed.halfExtents = half;
    part.posed.center = at;
    part.posed.rotation = rotation;
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    box->setMargin(margin);
    part.shape = std::move(box);
    return part;
}

// Upright capsule: `halfSegment` is half the distance between its end spheres' centres.
Part Capsule(float radius, float halfSegment, const Vec3& at, const Quat& rotation = Quat(1, 0, 0, 0)) {
    Part part;
    part.posed.shape = ColliderShape::Capsule;
    part.posed.radius = radius;
    part.posed.halfSegment = halfSegment;
    part.posed.axis = 1;
    part.posed.center = at;
    part.posed.rotation = rotation;
    part.shape = std::make_unique<btCapsuleShape>(radius, 2 * halfSegment);
    return part;
}

struct Case {
    const char* what;
    bool boxes;  // else box against capsule
    Vec3 at;     // of the second shape; the first is a unit box at the origin
    bool overlap;
};

TEST(ConvexOverlap, AnswersPlainCasesLikeBullet) {
    const Case cases[] = {
        {"capsule standing in the box", false, {0.2f, 0, 0}, true},
        {"capsule a metre clear of a face", false, {2.5f, 0, 0}, false},
        {"capsule side dipping into a face", false, {0.85f, 0, 0}, true},
        // The box's edges are rounded by its margin: a capsule 0.392 from the full box's edge
        // reaches into the full box but misses the rounded one.
        {"capsule beside an edge, off the rounding", false, {0.7772f, 0, 0.7772f}, false},
        {"box inside the box", true, {0.1f, 0.1f, 0}, true},
        {"box clear above", true, {0, 1.2f, 0}, false},
        {"boxes sharing a face band", true, {0.99f, 0, 0}, true},
        // Corner to corner: the full boxes meet at a point, the rounded ones do not.
        {"boxes corner to corner", true, {1.0f, 1.0f, 1.0f}, false},
    };
    for (const Case& c : cases) {
        const Part box = Box({0.5f, 0.5f, 0.5f}, {0, 0, 0});
        const Part other = c.boxes ? Box({0.5f, 0.5f, 0.5f}, c.at) : Capsule(0.4f, 0.5f, c.at);
        EXPECT_EQ(ConvexOverlaps(box.View(), other.View()), c.overlap) << c.what;
        EXPECT_EQ(ConvexOverlaps(other.View(), box.View()), c.overlap) << c.what << " (swapped)";
        EXPECT_EQ(ConvexOverlapsByGjk(box.View(), other.View()), c.overlap) << c.what << " (GJK)";
    }
}

Quat RandomRotation(std::mt19937& random) {
    std::normal_distribution<float> n(0, 1);
    return glm::normalize(Quat(n(random), n(random), n(random), n(random)));
}

// Shapes dropped at random round a box, most of them near its surface where the quick answers
// stop and GJK takes over: every answer must be GJK's.
TEST(ConvexOverlap, AgreesWithGjkAtRandomPoses) {
    std::mt19937 random(20261225);
    std::uniform_real_distribution<float> size(0.05f, 1.5f);
    std::uniform_real_distribution<float> unit(-1, 1);
    std::uniform_real_distribution<float> spread(0, 1);
    int overlaps = 0;
    int apart = 0;
    for (int i = 0; i < 4000; ++i) {
        const Vec3 half{size(random), size(random), size(random)};
        const float thinnest = std::min({half.x, half.y, half.z});
        const Part box = Box(half, {unit(random), unit(random), unit(random)}, RandomRotation(random),
                             std::min(0.04f, thinnest * 0.5f));
        const Vec3 direction = glm::normalize(Vec3(unit(random), unit(random), unit(random)) + Vec3(1e-3f));
        const float reach = glm::length(half) * 2 * spread(random) + 0.5f * spread(random);
        const Vec3 at = box.posed.center + direction * reach;
        const bool boxes = i % 2 == 0;
        const Part other = boxes ? Box({size(random), size(random), size(random)}, at, RandomRotation(random))
                                 : Capsule(size(random) * 0.5f, size(random), at, RandomRotation(random));
        const bool expected = ConvexOverlapsByGjk(box.View(), other.View());
        ASSERT_EQ(ConvexOverlaps(box.View(), other.View()), expected) << "pose " << i;
        ASSERT_EQ(ConvexOverlaps(other.View(), box.View()), expected) << "pose " << i << " (swapped)";
        (expected ? overlaps : apart) += 1;
    }
    // Both answers are well represented, or the agreement says little.
    EXPECT_GT(overlaps, 800);
    EXPECT_GT(apart, 800);
}

}  // namespace
}  // namespace sw::test
