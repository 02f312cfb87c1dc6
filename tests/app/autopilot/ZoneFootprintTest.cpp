// A zone's reach bounds where its outline can be touched: every point the outline test counts as
// within the margin lies inside the reach, and the reach is close to the outline's own (a bound
// that only ever said "test everything" would spare the walk nothing).

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/autopilot/AutopilotView.h"

namespace sw::app {
namespace {

using platform::Vec3;

ZoneFootprint Round(float radius) {
    ZoneFootprint zone;
    zone.round = true;
    zone.centre = {3, 0.5f, -2};
    zone.radius = radius;
    return zone;
}

ZoneFootprint Box(float halfX, float halfZ, float degrees) {
    const float angle = degrees * 3.14159265f / 180;
    ZoneFootprint zone;
    zone.centre = {-1, 0, 4};
    zone.axisX = {std::cos(angle), 0, std::sin(angle)};
    zone.axisZ = {-std::sin(angle), 0, std::cos(angle)};
    zone.halfX = halfX;
    zone.halfZ = halfZ;
    return zone;
}

struct Case {
    std::string name;
    ZoneFootprint zone;
    float margin;
    float outlineReach;  // the farthest a point within the margin can be, worked out by hand
};

TEST(ZoneFootprint, EveryPointWithinTheMarginLiesInsideTheReach) {
    const Case cases[] = {
        {"round", Round(1.5f), 0.55f, 2.05f},
        {"box", Box(2, 1, 0), 0.55f, std::hypot(2.55f, 1.55f)},
        {"turned box", Box(1.25f, 0.75f, 30), 0.3f, std::hypot(1.55f, 1.05f)},
        {"thin box", Box(3, 0.05f, 135), 0.55f, std::hypot(3.55f, 0.6f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float reach = c.zone.Reach(c.margin);
        ASSERT_TRUE(std::isfinite(reach));
        EXPECT_LE(reach, c.outlineReach * 1.01f + 0.01f) << "a bound this loose tests too much";
        EXPECT_GE(reach, c.outlineReach);
        float farthest = 0;
        for (float x = -5; x <= 5; x += 0.05f) {
            for (float z = -5; z <= 5; z += 0.05f) {
                const Vec3 point = c.zone.centre + Vec3(x, 7, z);  // height plays no part
                if (c.zone.OutsideBy(point) >= c.margin) continue;
                const float distance = std::hypot(x, z);
                farthest = std::max(farthest, distance);
                ASSERT_LE(distance, reach) << "at " << x << ", " << z;
            }
        }
        EXPECT_GT(farthest, c.outlineReach * 0.97f) << "the grid reached the outline's corners";
    }
}

TEST(ZoneFootprint, ABoxWhoseAxesAreNotSquareIsAlwaysTested) {
    ZoneFootprint tilted = Box(1, 1, 0);
    tilted.axisX = {0.6f, 0, 0};  // the zone's x axis leans out of the ground
    EXPECT_TRUE(std::isinf(tilted.Reach(0.5f)));
    ZoneFootprint skewed = Box(1, 1, 0);
    skewed.axisZ = glm::normalize(Vec3(0.3f, 0, 1));
    EXPECT_TRUE(std::isinf(skewed.Reach(0.5f)));
}

}  // namespace
}  // namespace sw::app
