// A building's signs fade out while they would lie under the HUD on the screen and come back
// once clear.

#include <gtest/gtest.h>

#include "game/economy/SignClearance.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UIRect.h"
#include "tests/support/TestWorld.h"

namespace sw::game {
namespace {

// The camera looks north and down at the origin; the sign stands 4 units north of it (near the
// top of the screen), its bubble's line hidden until the test shows it; a bar across the screen's
// top is marked to be kept clear.
constexpr const char* SCENE = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 20, -14], "rotation": [55, 0, 0]},
   "components": [{"type": "Camera"}]},
  {"name": "Signs", "transform": {"position": [0, 4, 10]}, "components": [{"type": "SignClearance"}],
   "children": [
     {"name": "Label", "components": [{"type": "WorldText", "text": "RESEARCH", "color": [1, 1, 1, 0.8]}]},
     {"name": "Price", "active": false, "components": [{"type": "WorldText", "text": "5 <sprite=coin>"}]}]},
  {"name": "Bar", "components": [
     {"type": "UIRect", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 120]},
     {"type": "UIKeepClear"}]}]})";

struct Signs {
    test::TestWorld t;
    SignClearance* clearance = nullptr;
    platform::WorldText* label = nullptr;
    platform::UIRect* bar = nullptr;

    Signs() {
        t.input.SetScreenSize(800, 1000);
        EXPECT_TRUE(t.LoadScene(SCENE).Ok());
        t.Step();
        clearance = t.world.FindObjectOfType<SignClearance>();
        label = t.world.FindRoot("Signs")
                    ->GetTransform()
                    .Find("Label")
                    ->GetSceneObject()
                    .GetComponent<platform::WorldText>();
        bar = t.world.FindRoot("Bar")->GetComponent<platform::UIRect>();
    }
    [[nodiscard]] float Top() const {
        return SignClearance::ScreenRectOf(*label, *platform::Camera::Main())->max.y;
    }
};

TEST(SignClearance, FadesOutUnderTheHudAndBackOnceClear) {
    Signs s;
    ASSERT_NE(s.clearance, nullptr);
    // The bar reaches down past the sign's top: the sign fades out, its authored alpha aside.
    s.bar->sizeDelta.y = 1000 - s.Top() + 20;
    // The signs are looked at RECHECK_SECONDS apart: by then the fade has begun.
    s.t.StepSeconds(SignClearance::RECHECK_SECONDS + 0.05);
    EXPECT_GT(s.clearance->Shown(), 0.0f);
    EXPECT_LT(s.clearance->Shown(), 1.0f) << "a fade, not a jump";
    s.t.StepSeconds(SignClearance::FADE_SECONDS);
    EXPECT_FLOAT_EQ(s.clearance->Shown(), 0);
    EXPECT_FLOAT_EQ(s.label->color.a, 0);

    // A bar that ends above the sign (and its margin) lets it show again, at its own alpha.
    s.bar->sizeDelta.y = 1000 - s.Top() - s.clearance->margin - 10;
    s.t.StepSeconds(SignClearance::RECHECK_SECONDS + SignClearance::FADE_SECONDS + 0.05);
    EXPECT_FLOAT_EQ(s.clearance->Shown(), 1);
    EXPECT_FLOAT_EQ(s.label->color.a, 0.8f);
}

TEST(SignClearance, AHiddenTextDoesNotCountButAShownOneDoes) {
    Signs s;
    platform::SceneObject& price =
        s.t.world.FindRoot("Signs")->GetTransform().Find("Price")->GetSceneObject();
    // The price line, when shown, stands higher than the label: a bar between the two tops hides
    // the signs only while the price shows.
    price.GetTransform().SetLocalPosition({0, 2, 0});
    s.bar->sizeDelta.y = 1000 - s.Top() - s.clearance->margin - 10;
    s.t.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(s.clearance->Shown(), 1);
    price.SetActive(true);
    s.t.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(s.clearance->Shown(), 0);
}

}  // namespace
}  // namespace sw::game
