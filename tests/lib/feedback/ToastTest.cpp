// The banner: messages queue and show one at a time, half a second apart, and the banner leaves
// 1.6 s after the last one appeared.

#include <gtest/gtest.h>

#include <string>

#include "lib/feedback/Toast.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "tests/support/TestWorld.h"

namespace sw::lib {
namespace {

// The panel is 80 high, shown 20 below the top of the screen.
constexpr const char* SCENE = R"({"objects": [
  {"name": "UI", "components": [{"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
   "children": [{"name": "Toast", "components": [{"type": "Toast", "label": "UI/Toast/Panel/Text", "panel": "UI/Toast/Panel"}],
     "children": [{"name": "Panel", "active": false, "components": [
        {"type": "UIRect", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
         "anchoredPosition": [0, -20], "sizeDelta": [600, 80]}],
       "children": [{"name": "Text", "components": [{"type": "UIRect"}, {"type": "UIText"}]}]}]}]}]})";

// Positions follow from the scene: anchor and pivot are at the top edge, so a larger y is higher
// up. In place the panel is at -20, and one panel height above that is -20 + 80 = 60.
class ToastTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(t.LoadScene(SCENE));
        // One frame has to run before the tests look at the panel: the scene leaves it inactive,
        // and the first test expects it already active and moved.
        t.Step();
        toast = Toast::instance.Get();
        // gtest skips the test body after a fatal failure in SetUp, so no test runs with a null
        // toast.
        ASSERT_NE(toast, nullptr);
        panel = toast->panel.Get();
        text = toast->label.Get();
    }
    [[nodiscard]] float PanelY() const { return panel->anchoredPosition.y; }

    sw::test::TestWorld t;
    // These three are borrowed from the world in t and are valid only while it lives.
    Toast* toast = nullptr;
    platform::UIRect* panel = nullptr;
    platform::UIText* text = nullptr;
};

TEST_F(ToastTest, BeforeAnyMessageTheBannerWaitsOneHeightAboveItsPlace) {
    // -20 + 60 = 40. This first offset differs from the 80 used afterwards, so the waiting banner
    // rests lower than a hidden one at 60.
    EXPECT_FLOAT_EQ(PanelY(), 40.0f) << "moved up by the configured 60";
    EXPECT_FLOAT_EQ(toast->moveOffset, 80.0f) << "later shows and hides use the panel's height";
    EXPECT_TRUE(panel->GetSceneObject().IsActiveSelf());
}

TEST_F(ToastTest, MessagesQueuedTogetherShowOneAfterAnotherThenTheBannerLeaves) {
    Toast::Show("one");
    Toast::Show("two");
    Toast::Show("three");
    EXPECT_EQ(text->text, "one") << "the first shows at once";
    EXPECT_FLOAT_EQ(PanelY(), 60.0f) << "dropping in from one height above";

    // The checks straddle the half-second switches: 0.45 s is before the first, 0.55 s after it,
    // and 1.05 s after the second.
    t.StepSeconds(0.45);
    EXPECT_EQ(text->text, "one");
    EXPECT_NEAR(PanelY(), -20.0f, 4.0f) << "in place after the drop";
    t.StepSeconds(0.1);
    EXPECT_EQ(text->text, "two");
    t.StepSeconds(0.5);
    EXPECT_EQ(text->text, "three");

    t.StepSeconds(1.5);  // 1.5 s after the third: still up
    EXPECT_FLOAT_EQ(PanelY(), -20.0f);
    t.StepSeconds(0.4);  // hidden 1.6 s after it, and gone 0.2 s later
    EXPECT_FLOAT_EQ(PanelY(), 60.0f);
    EXPECT_EQ(text->text, "three") << "the last message leaves with the banner";
}

TEST_F(ToastTest, AMessageAfterTheBannerLeftDropsItInAgain) {
    Toast::Show("first");
    t.StepSeconds(2.5);
    // Fatal, because the rest only means something if the banner has fully left: 1.6 s plus the
    // 0.2 s exit fits into the 2.5 s.
    ASSERT_FLOAT_EQ(PanelY(), 60.0f);
    Toast::Show("again");
    EXPECT_EQ(text->text, "again");
    t.StepSeconds(0.6);
    EXPECT_NEAR(PanelY(), -20.0f, 1.0f);
}

// A plain TEST, since the fixture's SetUp insists on a toast. The static instance must be null
// here even if earlier tests in the same process had one.
TEST(ToastWithoutInstance, ShowDropsTheMessage) {
    sw::test::TestWorld t;
    ASSERT_TRUE(t.LoadScene(R"({"objects": [{"name": "Empty"}]})"));
    Toast::Show("lost");
    EXPECT_EQ(Toast::instance.Get(), nullptr);
}

}  // namespace
}  // namespace sw::lib
