// The countdown: one text a second from the start, the end event as the last text shows, the
// label cleared a second later; only a label with a UID starts on the broadcast.

#include <gtest/gtest.h>

#include <any>
#include <map>
#include <string>
#include <vector>

#include "lib/feedback/CountDownLabel.h"
#include "platform/core/World.h"
#include "platform/ui/UIText.h"
#include "tests/support/TestWorld.h"
#include "tween/TweenExt.h"

namespace sw::lib {
namespace {

using tween::GameEvent;
using tween::TweenExt;

// Runs four labels through their countdowns in simulated time and compares the text shown and the
// end events sent. The labels differ in what decides the outcome: one has a UID, one its own end
// event, one a single text and one no texts. A countdown begins with the start event or a direct
// StartCountDown, and the fixture's listener records each end with its time and UID. Times are
// measured from the moment of the start, so the tests sample shortly before and after each whole
// second.
constexpr const char* SCENE = R"({"objects": [
  {"name": "Intro", "components": [{"type": "UIRect"}, {"type": "UIText", "text": "ready"},
     {"type": "CountDownLabel", "label": "Intro", "stringList": ["3", "2", "1", "Go!"], "UID": "intro"}]},
  {"name": "Quiet", "components": [{"type": "UIRect"}, {"type": "UIText", "text": "idle"},
     {"type": "CountDownLabel", "label": "Quiet", "stringList": ["A", "B"], "endEvent": "LevelStart"}]},
  {"name": "Single", "components": [{"type": "UIRect"}, {"type": "UIText"},
     {"type": "CountDownLabel", "label": "Single", "stringList": ["Go!"]}]},
  {"name": "Empty", "components": [{"type": "UIRect"}, {"type": "UIText", "text": "x"},
     {"type": "CountDownLabel", "label": "Empty"}]}]})";

class CountDownLabelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(t.LoadScene(SCENE));
        for (CountDownLabel* label : t.world.FindObjectsOfType<CountDownLabel>())
            labels[label->GetSceneObject().GetName()] = label;
        ASSERT_EQ(labels.size(), 4u);
        // Every end event, with the frame time it arrived at and its data.
        for (GameEvent event : {GameEvent::CountDownEnd, GameEvent::LevelStart}) {
            // One listener on Intro also hears the ends of the other labels, so ends covers the
            // whole scene.
            TweenExt::Add(*labels["Intro"], event, [this, event](const platform::TweenEvent& e) {
                // The pointer form of any_cast gives null for data that is not a string, which
                // keeps a wrong payload apart from an empty UID.
                const std::string* uid = std::any_cast<std::string>(&e.data);
                ends.push_back({event, t.world.GetTime().time, uid ? *uid : "<no text>"});
            });
        }
        t.Step();
    }
    [[nodiscard]] std::string Text(const std::string& name) { return labels[name]->label->text; }
    [[nodiscard]] double Now() const { return t.world.GetTime().time; }

    struct End {
        GameEvent event;
        double time;
        std::string uid;
    };
    sw::test::TestWorld t;
    std::map<std::string, CountDownLabel*> labels;
    std::vector<End> ends;
};

TEST_F(CountDownLabelTest, TheStartEventShowsOneTextASecondAndEndsAsTheLastShows) {
    TweenExt::Dispatch(*labels["Intro"], GameEvent::CountDownStart);
    const double start = Now();
    t.Step();
    EXPECT_EQ(Text("Intro"), "3") << "the first text shows at once";
    const std::vector<std::string> expected = {"3", "2", "1", "Go!"};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // The step is worked out from the current time, so frame rounding does not add up: for i =
        // 1 it runs from about 1.05 s to 1.95 s, and the 0.1 s below crosses the 2 s mark.
        t.StepSeconds(start + i + 0.95 - Now());
        EXPECT_EQ(Text("Intro"), expected[i]) << "just before " << i + 1 << " s";
        if (i + 1 < expected.size()) {
            // Still empty at i = 2, about 2.95 s in; the step after this check crosses 3 s, where
            // the last text shows and the end event is sent.
            EXPECT_TRUE(ends.empty());
            t.StepSeconds(0.1);
            EXPECT_EQ(Text("Intro"), expected[i + 1]);
        }
    }
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].event, GameEvent::CountDownEnd);
    EXPECT_EQ(ends[0].uid, "intro");
    EXPECT_NEAR(ends[0].time - start, 3.0, 0.05) << "sent when the last text shows";

    t.StepSeconds(start + 3.9 - Now());
    EXPECT_EQ(Text("Intro"), "Go!");
    // From 3.9 s to about 4.05 s, just past the clearing at 4 s.
    t.StepSeconds(0.15);
    EXPECT_EQ(Text("Intro"), "") << "cleared a second after the end";
    t.StepSeconds(3);
    EXPECT_EQ(ends.size(), 1u) << "one end event, no further texts";
    EXPECT_EQ(Text("Intro"), "");
}

TEST_F(CountDownLabelTest, WithoutAUidTheBroadcastStartsNothingButACallDoes) {
    TweenExt::Dispatch(*labels["Intro"], GameEvent::CountDownStart);
    t.StepSeconds(1.5);
    EXPECT_EQ(Text("Quiet"), "idle");
    EXPECT_EQ(Text("Single"), "");

    labels["Quiet"]->StartCountDown();
    t.Step();
    EXPECT_EQ(Text("Quiet"), "A");
    t.StepSeconds(1.05);
    EXPECT_EQ(Text("Quiet"), "B");
    // Quiet's end comes about 2.5 s after the broadcast, while Intro's is due at 3 s, so the one
    // recorded end must be Quiet's.
    ASSERT_EQ(ends.size(), 1u) << "the intro, started with the broadcast, is still counting";
    EXPECT_EQ(ends[0].event, GameEvent::LevelStart) << "its own configured end event";
    EXPECT_EQ(ends[0].uid, "") << "with its (empty) UID";
}

TEST_F(CountDownLabelTest, OneTextShowsEndsAtOnceAndClearsASecondLater) {
    labels["Single"]->StartCountDown();
    const double start = Now();
    t.Step();
    EXPECT_EQ(Text("Single"), "Go!");
    ASSERT_EQ(ends.size(), 1u);
    // The first text is also the last, so the end falls at the start itself and not a second
    // later.
    EXPECT_NEAR(ends[0].time, start, 0.02);
    t.StepSeconds(0.9);
    EXPECT_EQ(Text("Single"), "Go!");
    t.StepSeconds(0.15);
    EXPECT_EQ(Text("Single"), "");
}

TEST_F(CountDownLabelTest, ARestartBeginsAgainAndTheFirstRunNeverEnds) {
    labels["Intro"]->StartCountDown();
    t.StepSeconds(1.5);
    ASSERT_EQ(Text("Intro"), "2");
    labels["Intro"]->StartCountDown();
    const double restart = Now();
    t.Step();
    EXPECT_EQ(Text("Intro"), "3");
    // About 4 s after the first start, past its end at 3 s, but only some 2.5 s into the second
    // run. The next 0.6 s carries that run over its own end at 3 s.
    t.StepSeconds(2.5);
    EXPECT_TRUE(ends.empty()) << "the first run would have ended by now";
    t.StepSeconds(0.6);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_NEAR(ends[0].time - restart, 3.0, 0.05);
}

TEST_F(CountDownLabelTest, NoTextsEndsAtOnceInsteadOfTickingForEver) {
    labels["Empty"]->StartCountDown();
    // No frame has run since the call, so the end event is sent from within StartCountDown.
    ASSERT_EQ(ends.size(), 1u);
    t.StepSeconds(1.1);
    // The text was "x" in the scene; even without texts the label is cleared a second after the
    // end.
    EXPECT_EQ(Text("Empty"), "");
    EXPECT_FALSE(labels["Empty"]->countDownTween.isTweening());
}

}  // namespace
}  // namespace sw::lib
