/*
 * Drives an info bubble through its size tweens and text setters in a small loaded scene. The
 * bubble records its authored scale at start, and growing and shrinking are measured against that
 * record. Both directions keep their running tween in one handle, so a change of direction midway
 * has to cancel the old tween and carry on from the current scale.
 */
#include <gtest/gtest.h>

#include "game/economy/InfoBubble.h"
#include "platform/render/WorldText.h"
#include "tests/support/TestWorld.h"

namespace sw::game {
namespace {

using platform::Vec3;

// Authored at an uneven scale, so that "1.5 times" is told apart from "1.5".
constexpr const char* BUBBLE = R"({"objects": [
  {"name": "Bubble", "transform": {"scale": [2, 1, 0.5]},
   "components": [{"type": "InfoBubble", "mainLabel": "Bubble/Main", "subLabel": "Bubble/Sub"}],
   "children": [{"name": "Main", "components": [{"type": "WorldText"}]},
                {"name": "Sub", "components": [{"type": "WorldText"}]}]}
]})";

// Must equal the scale written in the scene text above, since the expectations are computed from
// it.
constexpr Vec3 AUTHORED{2, 1, 0.5f};
constexpr int TWEEN_FRAMES = 12;  // 0.2 s at 60 frames a second

void ExpectScale(const Vec3& actual, const Vec3& expected, const char* when) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << when;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << when;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << when;
}

struct Bubble : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(t.LoadScene(BUBBLE));
        bubble = t.world.FindRoot("Bubble")->GetComponent<InfoBubble>();
        ASSERT_NE(bubble, nullptr);
        t.Step();  // Start records the authored scale
    }
    [[nodiscard]] Vec3 Scale() const { return bubble->GetTransform().LocalScale(); }
    test::TestWorld t;
    InfoBubble* bubble = nullptr;
};

TEST_F(Bubble, GrowsToOneAndAHalfTimesItsAuthoredScaleAndBack) {
    ExpectScale(bubble->orgSalce, AUTHORED, "recorded at start");
    ExpectScale(Scale(), AUTHORED, "shown small from the start");

    bubble->ToLargeSize();
    // Two frames beyond the tween's 12, so that it has surely ended before the scale is read.
    t.Step(TWEEN_FRAMES + 2);
    // Expected (3, 1.5, 0.75); adding 1.5 to each axis would give (3.5, 2.5, 2) instead.
    ExpectScale(Scale(), AUTHORED * 1.5f, "after entering the zone");
    EXPECT_TRUE(bubble->scaleTween.isNotTweening());

    bubble->ToSmallSize();
    t.Step(TWEEN_FRAMES + 2);
    ExpectScale(Scale(), AUTHORED, "after leaving the zone");
}

TEST_F(Bubble, LeavingHalfwayShrinksFromWhereTheGrowthGotTo) {
    bubble->ToLargeSize();
    t.Step(TWEEN_FRAMES / 2);
    const Vec3 halfway = Scale();
    ASSERT_GT(halfway.x, AUTHORED.x);
    ASSERT_LT(halfway.x, AUTHORED.x * 1.5f);
    // Copied before the direction changes, because the bubble's own handle is about to be replaced
    // and the growth could no longer be asked about.
    const tween::TweenID growth = bubble->scaleTween;

    bubble->ToSmallSize();
    EXPECT_TRUE(growth.isNotTweening()) << "the growth is cancelled through the shared handle";
    EXPECT_NE(bubble->scaleTween.unwrapValue(), growth.unwrapValue());
    t.Step();
    // A shrink begun at the full x of 3 would still be above the halfway value after one frame.
    EXPECT_LT(Scale().x, halfway.x) << "shrinking from the halfway scale, not from the full one";
    EXPECT_GT(Scale().x, AUTHORED.x) << "no jump back to the authored scale";
    // Start and target are both multiples of (2, 1, 0.5), so y / x stays 0.5 throughout.
    EXPECT_NEAR(Scale().y / Scale().x, AUTHORED.y / AUTHORED.x, 1e-4f) << "all axes move together";

    t.Step(TWEEN_FRAMES + 2);
    ExpectScale(Scale(), AUTHORED, "shrink done");
    // Runs for another tween's length, in which a growth left alive would move the scale again.
    t.Step(TWEEN_FRAMES);
    ExpectScale(Scale(), AUTHORED, "and it stays there");
}

TEST_F(Bubble, ABubbleWithoutAPictureTakesTextsOnly) {
    bubble->SetString1("12 <sprite=coin>");
    bubble->SetString2("LV3");
    bubble->SetSprite1("sprites/research.png");  // harmless without a sprite renderer
    // Read from the child object itself, which shows that the first string reaches the label wired
    // as mainLabel, with its sprite tag unchanged.
    EXPECT_EQ(t.world.FindRoot("Bubble")
                  ->GetTransform()
                  .Find("Main")
                  ->GetSceneObject()
                  .GetComponent<platform::WorldText>()
                  ->text,
              "12 <sprite=coin>");
    EXPECT_EQ(t.world.FindRoot("Bubble")
                  ->GetTransform()
                  .Find("Sub")
                  ->GetSceneObject()
                  .GetComponent<platform::WorldText>()
                  ->text,
              "LV3");
}

}  // namespace
}  // namespace sw::game
