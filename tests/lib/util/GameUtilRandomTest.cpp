/*
 * Exercises the random helpers of GameUtil: values from a range, coin flips, picks from
 * collections, points in a disc and random rotations. The helpers are static and draw from a
 * sequence that SetRandomSeed restarts, so a test whose outcome depends on the draws seeds it
 * first. With the seed fixed, the loops that check spread and averages see the same samples on
 * each run of the same build.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "lib/util/GameUtil.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace sw::lib {
namespace {

// Large enough for the loose statistical bounds below. For a fair coin the count of heads over
// 2000 flips has a standard deviation of about 22, far inside the 200 allowed.
constexpr int DRAWS = 2000;

TEST(GameUtilRandom, ASeedRepeatsTheSameDraws) {
    // Mixes three kinds of draw in one sequence of 60 values, so a helper that took its randomness
    // from somewhere other than the seeded sequence would break the comparison.
    auto draw = [] {
        std::vector<float> values;
        for (int i = 0; i < 20; ++i) {
            values.push_back(GameUtil::Random(Vec2{0, 100}));
            values.push_back(static_cast<float>(GameUtil::RandomSign()));
            values.push_back(GameUtil::RandomInCircleXZ(1).z);
        }
        return values;
    };
    GameUtil::SetRandomSeed(42);
    const std::vector<float> first = draw();
    // Rewinds the sequence; without this the second run would carry on where the first one stopped
    // and give other values.
    GameUtil::SetRandomSeed(42);
    EXPECT_EQ(draw(), first);
    GameUtil::SetRandomSeed(43);
    EXPECT_NE(draw(), first);
}

TEST(GameUtilRandom, RangeDrawsStayBetweenTheBoundsWhicheverComesFirst) {
    GameUtil::SetRandomSeed(7);
    struct Case {
        Vec2 range;
        float low, high;
    };
    // The second case gives the bounds in reverse and must act like the first. The third has no
    // width, so only -1 itself passes the bounds.
    const Case cases[] = {{{2, 5}, 2, 5}, {{5, 2}, 2, 5}, {{-1, -1}, -1, -1}, {{-3, 3}, -3, 3}};
    for (const Case& c : cases) {
        // Each extreme starts at the opposite bound, so it only gets near its own bound if draws
        // really land there.
        float seenLow = c.high;
        float seenHigh = c.low;
        for (int i = 0; i < DRAWS; ++i) {
            const float v = GameUtil::Random(c.range);
            ASSERT_GE(v, c.low);
            ASSERT_LE(v, c.high);
            seenLow = std::min(seenLow, v);
            seenHigh = std::max(seenHigh, v);
        }
        // Spread over the whole range, not stuck at one end.
        EXPECT_LT(seenLow, c.low + (c.high - c.low) * 0.05f + 1e-6f) << c.range.x << "," << c.range.y;
        // The margin is 5% of the width: for 2 to 5 the highest draw must exceed 4.85 and the
        // lowest fall below 2.15. The extra 1e-6 lets the strict comparison hold for the range
        // without width.
        EXPECT_GT(seenHigh, c.high - (c.high - c.low) * 0.05f - 1e-6f) << c.range.x << "," << c.range.y;
    }
}

TEST(GameUtilRandom, CoinFlipsComeOutBothWays) {
    GameUtil::SetRandomSeed(3);
    int trues = 0;
    int plus = 0;
    for (int i = 0; i < DRAWS; ++i) {
        trues += GameUtil::RandomBool() ? 1 : 0;
        const int sign = GameUtil::RandomSign();
        ASSERT_TRUE(sign == 1 || sign == -1);
        plus += sign == 1 ? 1 : 0;
    }
    EXPECT_NEAR(trues, DRAWS / 2, DRAWS / 10);
    EXPECT_NEAR(plus, DRAWS / 2, DRAWS / 10);
}

TEST(GameUtilRandom, PicksEveryElementAndNeverOnePastTheEnd) {
    GameUtil::SetRandomSeed(11);
    const std::vector<int> list{10, 20, 30};
    const std::array<char, 2> array{'a', 'b'};
    std::set<int> fromList;
    std::set<char> fromArray;
    for (int i = 0; i < 200; ++i) {
        // The sets drop duplicates, so comparing them at the end shows both that each element came
        // up and that nothing else did. Missing one of three in 200 fair picks has a chance of
        // about (2/3)^200.
        fromList.insert(GameUtil::Random(list));
        fromArray.insert(GameUtil::Random(array));
    }
    EXPECT_EQ(fromList, (std::set<int>{10, 20, 30}));
    EXPECT_EQ(fromArray, (std::set<char>{'a', 'b'}));
}

TEST(GameUtilRandom, AnEmptyCollectionLogsAndGivesADefaultValue) {
    // Has to exist before the calls, since their errors are counted from it: one for the vector
    // and one for the array.
    const platform::LogCapture logs;
    EXPECT_EQ(GameUtil::Random(std::vector<int>{}), 0);
    EXPECT_EQ(GameUtil::Random(std::array<std::string, 0>{}), "");
    EXPECT_EQ(logs.Count(platform::LogLevel::Error), 2);
}

TEST(GameUtilRandom, CirclePointsLieInTheirPlaneWithinTheRadius) {
    GameUtil::SetRandomSeed(5);
    float farthest = 0;
    bool negativeZ = false;
    for (int i = 0; i < DRAWS; ++i) {
        const Vec3 xy = GameUtil::RandomInCircleXY(2);
        const Vec3 xz = GameUtil::RandomInCircleXZ(2);
        const Vec3 yz = GameUtil::RandomInCircleYZ(2);
        ASSERT_EQ(xy.z, 0.0f);
        ASSERT_NEAR(xz.y, 0.0f, 1e-6f);
        ASSERT_NEAR(yz.x, 0.0f, 1e-6f);
        for (const Vec3& p : {xy, xz, yz})
            ASSERT_LE(glm::length(p), 2.0f + 1e-5f);
        farthest = std::max(farthest, glm::length(xz));
        // Below -1 means beyond half the radius on the negative side, so the disc is not cut down
        // to its positive half.
        negativeZ = negativeZ || yz.z < -1;
    }
    // With points spread evenly by area, about 10% lie beyond 1.9 of a radius of 2 (1 - 0.95 *
    // 0.95), some 195 of the 2000.
    EXPECT_GT(farthest, 1.9f);
    EXPECT_TRUE(negativeZ);
}

TEST(GameUtilRandom, TheDiscPlanesAreTheXYDiscTurned) {
    // The same draw seen in the three planes: (u, v) -> (u, v, 0), (u, 0, v), (0, v, -u).
    GameUtil::SetRandomSeed(9);
    const Vec3 xy = GameUtil::RandomInCircleXY(1);
    // Seeding again before each call makes all three discs use the same underlying draw, which is
    // what allows comparing them component by component.
    GameUtil::SetRandomSeed(9);
    const Vec3 xz = GameUtil::RandomInCircleXZ(1);
    GameUtil::SetRandomSeed(9);
    const Vec3 yz = GameUtil::RandomInCircleYZ(1);
    EXPECT_NEAR(xz.x, xy.x, 1e-6f);
    EXPECT_NEAR(xz.z, xy.y, 1e-6f);
    EXPECT_NEAR(yz.y, xy.y, 1e-6f);
    EXPECT_NEAR(yz.z, -xy.x, 1e-6f);
}

TEST(GameUtilRandom, RandomRotationsAreUnitAndVaried) {
    platform::World world;
    platform::Transform& t = world.CreateObject("spun").GetTransform();
    GameUtil::SetRandomSeed(13);
    float sumOfForwardZ = 0;
    for (int i = 0; i < DRAWS; ++i) {
        GameUtil::RandomRotation(t);
        ASSERT_NEAR(glm::length(t.Rotation()), 1.0f, 1e-5f);
        sumOfForwardZ += t.Forward().z;
    }
    // Uniform rotations point their forward anywhere: on average nowhere in particular.
    EXPECT_NEAR(sumOfForwardZ / DRAWS, 0.0f, 0.1f);
}

TEST(GameUtilRandom, RotationAboutACentreKeepsTheDistanceAndTurnsByWholeDegrees) {
    platform::World world;
    platform::Transform& t = world.CreateObject("orbiting").GetTransform();
    const Vec3 center{1, 2, 3};
    GameUtil::SetRandomSeed(17);
    for (int i = 0; i < 200; ++i) {
        // The pose is put back on each pass, so the angle measured below belongs to a single turn
        // and not to a sum of turns.
        t.SetPosition(center + Vec3{0, 0, 4});
        t.SetRotation(Quat{1, 0, 0, 0});
        GameUtil::RandomRotation(t, center);
        ASSERT_NEAR(glm::distance(t.Position(), center), 4.0f, 1e-4f);
        const float degrees = glm::degrees(glm::angle(t.Rotation()));
        ASSERT_NEAR(degrees, std::round(degrees), 0.05f);
        // Together with the check for whole degrees this makes 359 the largest turn; a full 360
        // would be the same pose as 0.
        ASSERT_LT(degrees, 359.5f);
    }
}

}  // namespace
}  // namespace sw::lib
