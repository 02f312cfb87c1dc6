// The tutorial's arrow on its own: its model spins one turn every two seconds for ever, and it
// glides for one second (easing in and out) to the spot it is told to point at, once per spot.

#include <gtest/gtest.h>

#include <cmath>

#include "game/flow/PointingArrow.h"
#include "platform/core/SceneObject.h"
#include "tests/support/Expect.h"
#include "tests/support/TestWorld.h"

namespace sw::game {
namespace {

using platform::Vec3;

const Vec3 START{0, 5, 0};
const Vec3 SPOT_A{10, 0, 0};
const Vec3 SPOT_B{0, 0, -10};

constexpr const char* SCENE = R"({"objects": [
  {"name": "Arrow", "transform": {"position": [0, 5, 0]},
   "components": [{"type": "PointingArrow", "visual": "Arrow/Visual"}],
   "children": [{"name": "Visual"}]},
  {"name": "A", "transform": {"position": [10, 0, 0]}},
  {"name": "B", "transform": {"position": [0, 0, -10]}}
]})";

// Degrees about +Y from +Z, in 0..360.
float Heading(const platform::Transform& t) {
    const Vec3 f = t.Forward();
    const float degrees = glm::degrees(std::atan2(f.x, f.z));
    return degrees < 0 ? degrees + 360 : degrees;
}

struct PointingArrowTest : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(t.LoadScene(SCENE));
        arrow = t.world.FindRoot("Arrow")->GetComponent<PointingArrow>();
        ASSERT_NE(arrow, nullptr);
    }
    [[nodiscard]] platform::Transform& Root(const char* name) const {
        return t.world.FindRoot(name)->GetTransform();
    }
    [[nodiscard]] Vec3 ArrowAt() const { return arrow->GetTransform().Position(); }

    sw::test::TestWorld t;
    PointingArrow* arrow = nullptr;
};

TEST_F(PointingArrowTest, TheModelTurnsOnceEveryTwoSecondsForEver) {
    t.Step();  // the first frame starts the spin
    platform::Transform& visual = *arrow->visual;
    EXPECT_TRUE(arrow->localAnimTween.isTweening());
    // Constant speed: 180 degrees a second, checked over three turns (within a frame's turn, as the
    // spin may take its first step in the frame it starts or the next).
    const double started = t.world.GetTime().time - t.dt;
    for (int frame = 0; frame < 6 * 60; ++frame) {
        t.Step();
        const double seconds = t.world.GetTime().time - started;
        const float expected = static_cast<float>(std::fmod(seconds * 180.0, 360.0));
        const float error = std::fabs(std::remainder(Heading(visual) - expected, 360.0f));
        ASSERT_LT(error, 3.5f) << "after " << seconds << " s the heading is " << Heading(visual);
    }
    EXPECT_TRUE(arrow->localAnimTween.isTweening()) << "the spin never ends";
    sw::test::ExpectNear(arrow->GetTransform().Position(), START);
}

TEST_F(PointingArrowTest, PointingGlidesForOneSecondAndTheSameSpotTwiceStartsOneGlide) {
    t.Step();
    arrow->Pointing(Root("A"));
    const tween::TweenID first = arrow->pointingTween;
    ASSERT_TRUE(first.isTweening());
    t.StepSeconds(0.5);
    // Easing in and out: half the time is half the way.
    sw::test::ExpectNear(ArrowAt(), (START + SPOT_A) * 0.5f, 0.3f);

    arrow->Pointing(Root("A"));
    EXPECT_EQ(arrow->pointingTween.unwrapValue(), first.unwrapValue()) << "no second glide";
    t.StepSeconds(0.5 + 2 * t.dt);
    EXPECT_TRUE(sw::test::Vec3Near(ArrowAt(), SPOT_A)) << "the first glide ran its second, undisturbed";
    EXPECT_TRUE(first.isNotTweening());

    // Once there, the same spot again still moves nothing.
    Root("A").SetPosition({10, 0, 4});
    arrow->Pointing(Root("A"));
    t.StepSeconds(1.1);
    sw::test::ExpectNear(ArrowAt(), SPOT_A);
}

TEST_F(PointingArrowTest, ANewSpotReplacesTheGlideAndDisableHidesTheArrowUntilItPointsAgain) {
    t.Step();
    arrow->Pointing(Root("A"));
    const tween::TweenID toA = arrow->pointingTween;
    t.StepSeconds(0.5);
    const Vec3 midway = ArrowAt();

    arrow->Pointing(Root("B"));
    EXPECT_TRUE(toA.isNotTweening()) << "the glide to A is replaced";
    EXPECT_EQ(arrow->target.Get(), &Root("B"));
    t.Step();
    EXPECT_LT(glm::distance(ArrowAt(), midway), 0.1f) << "the new glide starts where the arrow is";
    t.StepSeconds(1.0);
    sw::test::ExpectNear(ArrowAt(), SPOT_B);

    arrow->Disable();
    EXPECT_FALSE(arrow->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(arrow->target.Get(), nullptr);
    t.Step();

    // The spot it pointed at before counts as a new one now.
    Root("B").SetPosition({0, 0, -12});
    arrow->Pointing(Root("B"));
    EXPECT_TRUE(arrow->GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(arrow->pointingTween.isTweening());
    t.StepSeconds(1.1);
    sw::test::ExpectNear(ArrowAt(), {0, 0, -12});
}

TEST_F(PointingArrowTest, PlacingShowsTheArrowAtTheSpotAtOnceAndDropsARunningGlide) {
    t.Step();
    arrow->Disable();
    arrow->PlaceAt(Root("A"));
    EXPECT_TRUE(arrow->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(arrow->target.Get(), &Root("A"));
    sw::test::ExpectNear(ArrowAt(), SPOT_A);
    EXPECT_TRUE(arrow->pointingTween.isNotTweening());

    arrow->Pointing(Root("B"));
    t.StepSeconds(0.5);
    arrow->PlaceAt(Root("A"));
    t.StepSeconds(1.0);
    EXPECT_TRUE(sw::test::Vec3Near(ArrowAt(), SPOT_A)) << "the glide toward B no longer moves it";
    arrow->Pointing(Root("A"));
    EXPECT_TRUE(arrow->pointingTween.isNotTweening()) << "already pointing there";
}

// The edge arrow is told each spot pointed at, and that there is none once the arrow is hidden.
TEST_F(PointingArrowTest, TheEdgeArrowFollowsEverySpotAndLetsGoOnDisable) {
    auto& edgeObject = t.world.CreateObject("Edge");
    auto& edge = edgeObject.AddComponent<lib::EdgeArrow>();
    arrow->edgeArrow = edge;
    t.Step();
    EXPECT_EQ(edge.target.Get(), nullptr);
    arrow->Pointing(Root("A"));
    EXPECT_EQ(edge.target.Get(), &Root("A"));
    arrow->PlaceAt(Root("B"));
    EXPECT_EQ(edge.target.Get(), &Root("B"));
    arrow->Disable();
    EXPECT_EQ(edge.target.Get(), nullptr);
}

}  // namespace
}  // namespace sw::game
