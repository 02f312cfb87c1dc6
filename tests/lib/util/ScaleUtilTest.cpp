/*
 * Checks stretches that change one axis of a scale and let others make up for it, so that x * y *
 * z stays the same. A single axis shares the correction between the two others; a pair stretches
 * its first axis, corrects on its second and leaves the third alone. To forms set the value and By
 * forms multiply by it. The table pins exact results, a loop covers the axes of both kinds, and
 * the last tests apply the same arithmetic to a Transform, at once or through a tween.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "lib/util/ScaleUtil.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/tween_engine/TweenEngine.h"
#include "tests/support/Expect.h"

namespace sw::lib {
namespace {

using platform::Vec3;
using sw::test::ExpectNear;
using A = StretchAxis;

float Volume(const Vec3& s) {
    return s.x * s.y * s.z;
}

// One row of the table. op wraps the call, so functions with different arguments can run through
// the same loop.
struct Case {
    const char* name;
    Vec3 scale;
    std::function<Vec3(const Vec3&)> op;
    Vec3 expected;
};

// For a single axis both others become sqrt(volume / new value), even where they differed: ByZ on
// {1, 2, 2} makes z 4, and x and y sqrt(4 / 4) = 1. For a pair the second axis takes volume / (new
// value * third): ToXY on {2, 1, 3} sets x to 3, and y becomes 6 / (3 * 3) = 2/3.
const Case CASES[] = {
    {"ToY", {1, 1, 1}, [](const Vec3& s) { return ScaleUtil::StretchToY(s, 4); }, {0.5f, 4, 0.5f}},
    {"ToXY", {2, 1, 3}, [](const Vec3& s) { return ScaleUtil::StretchToXY(s, 3); }, {3, 2.0f / 3.0f, 3}},
    {"ByZ", {1, 2, 2}, [](const Vec3& s) { return ScaleUtil::StretchByZ(s, 2); }, {1, 1, 4}},
    {"ToYX", {2, 1, 3}, [](const Vec3& s) { return ScaleUtil::StretchToYX(s, 4); }, {0.5f, 4, 3}},
    {"ToZX", {2, 1, 3}, [](const Vec3& s) { return ScaleUtil::StretchToZX(s, 6); }, {1, 1, 6}},
    {"ToZY", {2, 1, 3}, [](const Vec3& s) { return ScaleUtil::StretchToZY(s, 1); }, {2, 3, 1}},
    {"ByYZ", {2, 1, 3}, [](const Vec3& s) { return ScaleUtil::StretchByYZ(s, 3); }, {2, 3, 1}},
    {"To3D on Z",
     {1, 1, 1},
     [](const Vec3& s) { return ScaleUtil::StretchTo3D(s, 0.25f, A::Z); },
     {2, 2, 0.25f}},
    {"By2D on XZ", {1, 2, 4}, [](const Vec3& s) { return ScaleUtil::StretchBy2D(s, 2, A::XZ); }, {2, 2, 2}},
    // Nothing to set: unchanged.
    {"To zero", {1, 2, 3}, [](const Vec3& s) { return ScaleUtil::StretchToX(s, 0); }, {1, 2, 3}},
    {"To negative pair", {1, 2, 3}, [](const Vec3& s) { return ScaleUtil::StretchToZY(s, -1); }, {1, 2, 3}},
    {"By negative", {1, 2, 3}, [](const Vec3& s) { return ScaleUtil::StretchByY(s, -2); }, {1, 2, 3}},
    {"To3D with a pair",
     {1, 2, 3},
     [](const Vec3& s) { return ScaleUtil::StretchTo3D(s, 2, A::XY); },
     {1, 2, 3}},
    {"To2D with a single",
     {1, 2, 3},
     [](const Vec3& s) { return ScaleUtil::StretchTo2D(s, 2, A::X); },
     {1, 2, 3}},
    {"By3D with NONE",
     {1, 2, 3},
     [](const Vec3& s) { return ScaleUtil::StretchBy3D(s, 2, A::NONE); },
     {1, 2, 3}},
};

TEST(ScaleUtil, StretchesAsTabled) {
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.name);
        ExpectNear(c.op(c.scale), c.expected, 1e-5f);
    }
}

// Every axis of both forms, setting and multiplying, on uneven scales: x * y * z never moves.
TEST(ScaleUtil, EveryStretchKeepsTheVolume) {
    const Vec3 scales[] = {{1, 1, 1}, {2, 0.5f, 3}, {0.3f, 1.7f, 0.9f}};
    const float values[] = {0.2f, 0.7f, 1.5f, 4.0f};
    // Walks the enum by number, so an enumerator added between X and ZY is tested as well. D2 lies
    // in that range but is no axis to stretch, hence the skip.
    for (int axis = static_cast<int>(A::X); axis <= static_cast<int>(A::ZY); ++axis) {
        if (axis == static_cast<int>(A::D2)) continue;
        const auto a = static_cast<A>(axis);
        for (const Vec3& s : scales) {
            for (float v : values) {
                SCOPED_TRACE(testing::Message() << "axis " << axis << " value " << v);
                // The function has to match the kind of axis: given the other kind it returns the
                // scale unchanged, and the last check below would fail.
                const Vec3 set =
                    ScaleUtil::Is2D(a) ? ScaleUtil::StretchTo2D(s, v, a) : ScaleUtil::StretchTo3D(s, v, a);
                const Vec3 by =
                    ScaleUtil::Is2D(a) ? ScaleUtil::StretchBy2D(s, v, a) : ScaleUtil::StretchBy3D(s, v, a);
                // The tolerance is relative, as the three volumes differ: 1, 3 and about 0.46.
                EXPECT_NEAR(Volume(set), Volume(s), 1e-5f * Volume(s));
                EXPECT_NEAR(Volume(by), Volume(s), 1e-5f * Volume(s));
                // Holds because no entry of values equals a component of the scales. Setting the
                // first axis of a pair to the value it already has would leave the scale as it
                // was.
                EXPECT_NE(set, s);  // it did stretch
            }
        }
    }
}

TEST(ScaleUtil, StretchToGivesTheCompensatingValue) {
    // Y set to 4 on a unit cube: the others become 0.5 each; with z locked x alone takes 1 / 4.
    EXPECT_NEAR(ScaleUtil::StretchTo({1, 1, 1}, 4, A::NONE), 0.5f, 1e-6f);
    // The last argument is the axis held fixed: a volume of 2 over 4 * 2 gives 0.25.
    EXPECT_NEAR(ScaleUtil::StretchTo({1, 1, 2}, 4, A::Z), 0.25f, 1e-6f);
}

TEST(ScaleUtil, TransformFormsChangeTheLocalScale) {
    platform::World world;
    platform::Transform& t = world.CreateObject("Box").GetTransform();
    t.SetLocalScale({2, 1, 3});
    ScaleUtil::StretchToXY(t, 3);
    ExpectNear(t.LocalScale(), {3, 2.0f / 3.0f, 3}, 1e-5f);
    ScaleUtil::StretchByX(t, 0);  // a product of zero changes nothing
    ExpectNear(t.LocalScale(), {3, 2.0f / 3.0f, 3}, 1e-5f);
}

TEST(ScaleUtil, TweensEndOnTheStretchAndByStartsFromTheGivenScale) {
    platform::World world;
    platform::Transform& t = world.CreateObject("Box").GetTransform();
    t.SetLocalScale({5, 5, 5});  // not the scale the By form stretches from
    // The end value is worked out from {1, 1, 1}, while the motion itself sets out from the
    // current {5, 5, 5}.
    ScaleUtil::TweenStretchBy(t, {1, 1, 1}, 4, A::Y).SetDuration(0.5f);
    // 40 steps of 1/60 second come to about 0.67 seconds, past the 0.5 that the tween lasts.
    for (int i = 0; i < 40; ++i)
        world.Step(1.0f / 60.0f);
    ExpectNear(t.LocalScale(), {0.5f, 4, 0.5f}, 1e-5f);

    ScaleUtil::TweenStretchBy(t, {1, 2, 1}, 3, A::D2).SetDuration(0.5f);
    for (int i = 0; i < 40; ++i)
        world.Step(1.0f / 60.0f);
    ExpectNear(t.LocalScale(), {1, 2, 1}, 1e-5f);  // no stretch: the given scale itself

    // Relies on the tween before it having ended on {1, 2, 1}: z is set to 4 and x becomes 2 / (4
    // * 2) = 0.25.
    ScaleUtil::TweenStretchTo(t, 4, A::ZX).SetDuration(0.5f);
    for (int i = 0; i < 40; ++i)
        world.Step(1.0f / 60.0f);
    ExpectNear(t.LocalScale(), {0.25f, 2, 4}, 1e-5f);  // from the current scale
}

}  // namespace
}  // namespace sw::lib
