#include <gtest/gtest.h>

#include <cmath>

#include "lib/util/GameUtil.h"
#include "platform/core/World.h"
#include "tests/support/Expect.h"

namespace sw::lib {
namespace {

// Plain vector maths holds to a hundred-thousandth.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-5f) {
    sw::test::ExpectNear(actual, expected, tolerance);
}

// The angle in degrees between two rotations, precise for small angles too.
float AngleBetween(const Quat& a, const Quat& b) {
    const Quat delta = glm::conjugate(a) * b;
    const float sine = glm::length(Vec3{delta.x, delta.y, delta.z});
    return glm::degrees(2.0f * std::atan2(sine, std::fabs(delta.w)));
}

TEST(GameUtilNotZeroMagnitue, ZeroAndTheThresholdItselfCountAsZero) {
    // Components whose squares add up to exactly the float 1e-15.
    const Vec3 atThreshold{3.16226334e-08f, 9.54231485e-11f, 0};
    ASSERT_EQ(glm::dot(atThreshold, atThreshold), 1e-15f);
    const Vec3 justAbove{std::nextafter(atThreshold.x, 1.0f), atThreshold.y, 0};
    ASSERT_GT(glm::dot(justAbove, justAbove), 1e-15f);

    EXPECT_FALSE(GameUtil::NotZeroMagnitue(Vec3{0, 0, 0}));
    EXPECT_FALSE(GameUtil::NotZeroMagnitue(atThreshold));
    EXPECT_TRUE(GameUtil::NotZeroMagnitue(justAbove));
    EXPECT_TRUE(GameUtil::NotZeroMagnitue(Vec3{1e-7f, 0, 0}));  // squared length 1e-14
    EXPECT_TRUE(GameUtil::NotZeroMagnitue(Vec3{0, 0, -1e-7f}));

    EXPECT_FALSE(GameUtil::NotZeroMagnitue(Vec2{0, 0}));
    EXPECT_FALSE(GameUtil::NotZeroMagnitue(Vec2{atThreshold.x, atThreshold.y}));
    EXPECT_TRUE(GameUtil::NotZeroMagnitue(Vec2{justAbove.x, justAbove.y}));
    EXPECT_TRUE(GameUtil::NotZeroMagnitue(Vec2{0, 1e-7f}));
}

struct RangeCase {
    const char* what;
    float actual;
    float expected;
};

TEST(GameUtilRanges, LerpClampLerpRemapAndClamp) {
    const RangeCase cases[] = {
        {"Lerp clamps its factor above", GameUtil::Lerp({0, 10}, 1.5f), 10},
        {"Lerp clamps its factor below", GameUtil::Lerp({0, 10}, -1), 0},
        {"Lerp of a reversed range runs backwards", GameUtil::Lerp({10, 0}, 0.25f), 7.5f},
        {"ClampLerp at the top", GameUtil::ClampLerp({0, 10}, 1.5f), 10},
        {"ClampLerp inside", GameUtil::ClampLerp({2, 4}, 0.5f), 3},
        // The lerp gives 0.75, below the first bound 1, so the clamp makes it 1.
        {"ClampLerp of a reversed range", GameUtil::ClampLerp({1, 0}, 0.25f), 1},
        // 1 is not below the first bound but is above the second: a reversed range clamps hard.
        {"ClampLerp of a reversed range at its start", GameUtil::ClampLerp({1, 0}, 0), 0},
        {"Remap past the source range", GameUtil::Remap({0, 1}, 2, {10, 20}), 20},
        {"Remap inside", GameUtil::Remap({0, 4}, 1, {10, 20}), 12.5f},
        {"Remap from equal bounds", GameUtil::Remap({3, 3}, 5, {0, 1}), 0},
        {"Remap onto a reversed range", GameUtil::Remap({0, 1}, 0.5f, {20, 10}), 20},
        {"Remap from a reversed range", GameUtil::Remap({1, 0}, 0.25f, {0, 100}), 75},
        {"Clamp below the first bound", GameUtil::Clamp({2, 5}, 1), 2},
        {"Clamp above the second bound", GameUtil::Clamp({2, 5}, 9), 5},
        {"Clamp inside", GameUtil::Clamp({2, 5}, 3), 3},
        // The first bound is tested first: everything below 5 becomes 5, everything else 2.
        {"Clamp of a reversed range, low", GameUtil::Clamp({5, 2}, 3), 5},
        {"Clamp of a reversed range, high", GameUtil::Clamp({5, 2}, 6), 2},
        {"Min is the first bound", GameUtil::Min({5, 2}), 5},
        {"Max is the second bound", GameUtil::Max({5, 2}), 2},
    };
    for (const RangeCase& c : cases)
        EXPECT_FLOAT_EQ(c.actual, c.expected) << c.what;
}

TEST(GameUtilComparisons, BoundsAndTolerancesAreStrict) {
    EXPECT_FALSE(GameUtil::InRangeX(1, 1, 2));
    EXPECT_FALSE(GameUtil::InRangeX(2, 1, 2));
    EXPECT_TRUE(GameUtil::InRangeX(1.5f, 1, 2));
    EXPECT_FALSE(GameUtil::InRangeX(1.5f, 2, 1));  // nothing is above 2 and below 1

    EXPECT_FALSE(GameUtil::IsNear(1, 1.5f, 0.5f));
    EXPECT_TRUE(GameUtil::IsNear(1, 1.4f, 0.5f));
    EXPECT_TRUE(GameUtil::IsNear(1.4f, 1, 0.5f));

    EXPECT_TRUE(GameUtil::HigherThan({0, 2, 0}, {9, 1, 9}));  // only the heights count
    EXPECT_FALSE(GameUtil::HigherThan({0, 1, 0}, {0, 1, 0}));
    EXPECT_TRUE(GameUtil::LowerThan({9, 1, 9}, {0, 2, 0}));
    EXPECT_FALSE(GameUtil::LowerThan({0, 1, 0}, {0, 1, 0}));
}

TEST(GameUtilRotate, PicksTheAxisFromTheDirection) {
    struct Case {
        Vec3 direction;
        Vec3 v;
        Vec3 expected;  // v turned by 90 degrees about the picked axis
    };
    const Case cases[] = {
        {{0, 0, 1}, {1, 0, 0}, {1, 0, 0}},         // forward -> right: a vector along the axis stays
        {{0, 0, 1}, {0, 1, 0}, {0, 0, 1}},         // forward -> right
        {{0, 0, -1}, {0, 1, 0}, {0, 0, -1}},       // back -> left
        {{0, 1, 0}, {1, 0, 0}, {0, 1, 0}},         // up -> forward
        {{0, -1, 0}, {1, 0, 0}, {0, -1, 0}},       // down -> back
        {{1, 0, 0}, {0, 0, 1}, {1, 0, 0}},         // right -> up
        {{-1, 0, 0}, {0, 0, 1}, {-1, 0, 0}},       // left -> down
        {{0.5f, 0.5f, 0}, {0, 1, 0}, {0, 0, 1}},   // no match -> right
        {{0, 0, 1.0001f}, {0, 1, 0}, {0, 0, 1}},   // within the tolerance: forward
        {{0, 0.00002f, 1}, {0, 1, 0}, {0, 0, 1}},  // within 1e-10 squared: forward
        {{2, 0, 0}, {0, 0, 1}, {0, -1, 0}},        // a longer "right" is no match -> right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.direction.x << "," << c.direction.y << ","
                                        << c.direction.z << " v " << c.v.x << "," << c.v.y << "," << c.v.z);
        ExpectNear(GameUtil::Rotate(c.v, c.direction, 90), c.expected);
        ExpectNear(GameUtil::Rotate90(c.v, c.direction), c.expected);
    }
    ExpectNear(GameUtil::Rotate({0, 1, 0}, {0, 0, 1}, 180), {0, -1, 0});
}

TEST(GameUtilVectors, SetReplacesOneComponent) {
    EXPECT_EQ(GameUtil::SetX({1, 2, 3}, 9), (Vec3{9, 2, 3}));
    EXPECT_EQ(GameUtil::SetY({1, 2, 3}, 9), (Vec3{1, 9, 3}));
    EXPECT_EQ(GameUtil::SetZ({1, 2, 3}, 9), (Vec3{1, 2, 9}));
}

TEST(GameUtilNegetive, TurnsTheHueHalfWayRoundAndMakesItOpaque) {
    struct Case {
        Color in;
        Color expected;
    };
    const Case cases[] = {
        {{1, 0, 0, 1}, {0, 1, 1, 1}},
        {{1, 0, 0, 0.5f}, {0, 1, 1, 1}},  // the input alpha is not kept
        {{0, 1, 1, 1}, {1, 0, 0, 1}},
        {{0, 1, 0, 1}, {1, 0, 1, 1}},
        {{0, 0, 1, 1}, {1, 1, 0, 1}},
        {{1, 0.5f, 0, 1}, {0, 0.5f, 1, 1}},                 // orange -> azure
        {{0.4f, 0.2f, 0.2f, 1}, {0.2f, 0.4f, 0.4f, 1}},     // saturation and value stay
        {{0.5f, 0.5f, 0.5f, 0.2f}, {0.5f, 0.5f, 0.5f, 1}},  // grey has no hue to turn
        {{0, 0, 0, 1}, {0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        const Color out = GameUtil::Negetive(c.in);
        SCOPED_TRACE(testing::Message() << c.in.r << "," << c.in.g << "," << c.in.b << "," << c.in.a);
        EXPECT_NEAR(out.r, c.expected.r, 1e-5f);
        EXPECT_NEAR(out.g, c.expected.g, 1e-5f);
        EXPECT_NEAR(out.b, c.expected.b, 1e-5f);
        EXPECT_EQ(out.a, 1.0f);
    }
}

class GameUtilSmoothDamp : public testing::Test {
  protected:
    platform::World world;

    void SetFrameTime(float dt) { world.GetTime().deltaTime = dt; }
};

TEST_F(GameUtilSmoothDamp, AZeroFrameTimeChangesNeitherRotationNorVelocity) {
    SetFrameTime(0);
    const Quat rot = platform::QuatFromEuler({0, 30, 0});
    Vec4 deriv{0.1f, -0.2f, 0.3f, 0.05f};
    const Quat out = GameUtil::SmoothDamp(rot, platform::QuatFromEuler({0, 90, 0}), deriv, 0.3f, 100);
    EXPECT_EQ(out, rot);
    EXPECT_EQ(deriv, (Vec4{0.1f, -0.2f, 0.3f, 0.05f}));
}

TEST_F(GameUtilSmoothDamp, SettlesOnTheTargetAndStaysAUnitRotation) {
    SetFrameTime(1.0f / 60);
    const Quat target = platform::QuatFromEuler({10, 120, -20});
    Quat rot = platform::QuatFromEuler({0, 0, 0});
    Vec4 deriv{0, 0, 0, 0};
    float previous = AngleBetween(rot, target);
    for (int frame = 0; frame < 120; ++frame) {
        rot = GameUtil::SmoothDamp(rot, target, deriv, 0.2f, 1000);
        EXPECT_NEAR(glm::length(rot), 1.0f, 1e-5f);
        // The velocity is kept along the sphere of unit rotations.
        EXPECT_NEAR(glm::dot(deriv, Vec4{rot.x, rot.y, rot.z, rot.w}), 0.0f, 1e-5f);
        const float angle = AngleBetween(rot, target);
        EXPECT_LE(angle, previous + 1e-3f) << "frame " << frame;  // critically damped: no overshoot
        previous = angle;
    }
    EXPECT_LT(AngleBetween(rot, target), 0.1f);
}

TEST_F(GameUtilSmoothDamp, TakesTheShorterWayWhenTheTargetHasTheOtherSign) {
    SetFrameTime(1.0f / 60);
    const Quat target = platform::QuatFromEuler({0, 40, 0});
    // -target is the same rotation; smoothing toward it must not swing round the long way.
    const Quat flipped = -target;
    Quat viaFlipped = platform::QuatFromEuler({0, 0, 0});
    Quat viaTarget = viaFlipped;
    Vec4 d1{0, 0, 0, 0};
    Vec4 d2{0, 0, 0, 0};
    for (int frame = 0; frame < 10; ++frame) {
        viaFlipped = GameUtil::SmoothDamp(viaFlipped, flipped, d1, 0.3f, 1000);
        viaTarget = GameUtil::SmoothDamp(viaTarget, target, d2, 0.3f, 1000);
        EXPECT_LT(AngleBetween(viaFlipped, viaTarget), 1e-3f) << "frame " << frame;
    }
    EXPECT_LT(AngleBetween(viaTarget, target), 40.0f);
}

}  // namespace
}  // namespace sw::lib
