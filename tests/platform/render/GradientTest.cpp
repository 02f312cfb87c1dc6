/*
 * Checks that a gradient blends colour and alpha from two separate key lists, and that it keeps
 * its keys through JSON. Each test evaluates at chosen times and compares against hand-worked
 * colours through ExpectColor, which allows for float rounding.
 */
#include <gtest/gtest.h>

#include "platform/render/Gradient.h"

namespace sw::platform {
namespace {

void ExpectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

TEST(Gradient, BlendsBetweenNeighbouringKeysAndHoldsBeyondTheEnds) {
    Gradient g;
    // Listed out of order on purpose: evaluation does not depend on the order.
    g.colorKeys = {{{0, 0, 1, 1}, 1}, {{1, 0, 0, 1}, 0.2f}, {{0, 1, 0, 1}, 0.6f}};
    g.alphaKeys = {{1, 0}, {0, 1}};
    struct Case {
        float time;
        Color expected;
    };
    // At 0.4 the time is halfway from red at 0.2 to green at 0.6, giving (0.5, 0.5, 0), while
    // alpha falls from 1 at time 0 to 0 at time 1 and so is 0.6.
    const Case cases[] = {
        {0, {1, 0, 0, 1}},        // before the first colour key: held
        {0.2f, {1, 0, 0, 0.8f}},  // on a key
        {0.4f, {0.5f, 0.5f, 0, 0.6f}},
        {0.8f, {0, 0.5f, 0.5f, 0.2f}},
        {1, {0, 0, 1, 0}},
        {2, {0, 0, 1, 0}},  // past the end: held
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        ExpectColor(g.Evaluate(c.time), c.expected);
    }
}

TEST(Gradient, MissingKeysGiveWhiteAndOpaque) {
    Gradient g;
    ExpectColor(g.Evaluate(0.5f), {1, 1, 1, 1});
    g.alphaKeys = {{0.25f, 0.3f}};
    // A single key holds everywhere: alpha 0.25 set at 0.3 still applies at 0.9.
    ExpectColor(g.Evaluate(0.9f), {1, 1, 1, 0.25f});
    g.colorKeys = {{{0.2f, 0.4f, 0.6f, 0}, 0.5f}};  // a colour key's own alpha is not used
    ExpectColor(g.Evaluate(0), {0.2f, 0.4f, 0.6f, 0.25f});
}

TEST(Gradient, ReadsAndWritesAsAValueRecord) {
    const Json j =
        Json::parse(R"({"colorKeys": [{"color": "#ff0000", "time": 0}, {"color": [0, 0, 1], "time": 1}],
                                   "alphaKeys": [{"alpha": 0.5, "time": 0}]})");
    Gradient g;
    NoReferenceReads noReferences;
    FieldCodec<Gradient>::Read(j, g, noReferences);
    ASSERT_EQ(g.colorKeys.size(), 2u);
    ExpectColor(g.Evaluate(0.5f), {0.5f, 0, 0.5f, 0.5f});

    Gradient back;
    FieldCodec<Gradient>::Read(FieldCodec<Gradient>::Write(g), back, noReferences);
    // Comparing between the two keys would reveal a lost key time as well as a lost colour.
    ExpectColor(back.Evaluate(0.25f), g.Evaluate(0.25f));
}

}  // namespace
}  // namespace sw::platform
