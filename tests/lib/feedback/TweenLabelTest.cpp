// Floating labels: the three-phase timeline and the pool that spawns and takes them back.

#include <gtest/gtest.h>

#include <string>

#include "lib/feedback/LabelPool.h"
#include "lib/feedback/TweenLabel.h"
#include "platform/core/SceneObject.h"
#include "platform/pool/ObjectPool.h"
#include "platform/render/WorldText.h"
#include "tests/support/TestWorld.h"

namespace sw::lib {
namespace {

using platform::SceneObject;
using platform::Vec3;

// A pool of labels whose template enters by fading in and rising from 1 below, holds, and leaves
// rising 2 above while fading out: enter 0.2 s, hold until 1 s, exit 0.5 s.
std::string Scene(const std::string& effects) {
    // The effects text is spliced in right after showTime, inside the TweenLabel object, so it
    // must be empty or start with a comma. The hold ends at 0.2 + 0.8 = 1 s. With empty effects no
    // exit is configured.
    return R"({"objects": [
      {"name": "Labels", "transform": {"position": [0, 0, 0]},
       "components": [{"type": "ObjectPool", "template": "Labels/Template"},
                      {"type": "LabelPool", "pool": "Labels"}],
       "children": [{"name": "Template", "components": [
          {"type": "WorldText", "text": "template"},
          {"type": "TweenLabel", "textMesh": "Labels/Template", "enterTime": 0.2, "showTime": 0.8)" +
           effects + R"(}]}]}]})";
}
// Begins with a comma because Scene() appends it to an unfinished object. With the 0.5 s exit the
// whole timeline lasts 0.2 + 0.8 + 0.5 = 1.5 s.
constexpr const char* MOVING = R"(, "exitTime": 0.5, "hasEnterAlpha": true, "enterAlpha": 0,
    "hasEnterPos": true, "enterOffset": [0, -1, 0], "hasExitAlpha": true, "exitAlpha": 0,
    "hasExitPos": true, "exitOffset": [0, 2, 0])";

class TweenLabelTest : public ::testing::Test {
  protected:
    // Tests call this themselves, since each picks its effects. An ASSERT in a helper returns only
    // from the helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
    void Load(const std::string& effects) {
        ASSERT_TRUE(t.LoadScene(Scene(effects)));
        pool = t.world.FindRoot("Labels")->GetComponent<platform::ObjectPool>();
        ASSERT_NE(pool, nullptr);
        t.Step();  // the pool hides its template before the first frame ends
    }
    // Looks through the children of the pool's object and returns the first one the pool counts as
    // spawned, which passes over the template and parked copies. It returns null when none is out
    // and does not check that there is just one.
    TweenLabel* OnlyLabelOut() {
        for (platform::Transform* child : t.world.FindRoot("Labels")->GetTransform().Children()) {
            SceneObject& o = child->GetSceneObject();
            if (pool->IsSpawned(o)) return o.GetComponent<TweenLabel>();
        }
        return nullptr;
    }
    static float Alpha(const TweenLabel& label) { return label.textMesh->color.a; }

    sw::test::TestWorld t;
    // Null until Load() has run.
    platform::ObjectPool* pool = nullptr;
};

TEST_F(TweenLabelTest, APooledLabelGoesBackAtTheEndOfItsTimelineAndIsReused) {
    ASSERT_NO_FATAL_FAILURE(Load(""));
    // Before the first Show the template is the only child, so index 0 is safe to take as the
    // template.
    EXPECT_FALSE(t.world.FindRoot("Labels")->GetTransform().Children()[0]->GetSceneObject().IsActiveSelf())
        << "the template itself never shows";

    LabelPool::Show({3, 2, 1}, "+5 coins");
    TweenLabel* label = OnlyLabelOut();
    ASSERT_NE(label, nullptr);
    // The reference stays usable after the label ends, because the pool deactivates and parks the
    // object instead of destroying it. The reuse check below compares against this same address.
    SceneObject& first = label->GetSceneObject();
    EXPECT_TRUE(first.IsActiveSelf());
    EXPECT_EQ(label->text(), "+5 coins");
    EXPECT_EQ(first.GetTransform().Position(), (Vec3{3, 2, 1}));

    t.StepSeconds(0.9);  // still holding
    EXPECT_TRUE(pool->IsSpawned(first));
    // 0.9 + 0.3 = 1.2 s, past the end of the hold at 1 s.
    t.StepSeconds(0.3);  // no exit effect: it ends right after the hold
    EXPECT_FALSE(pool->IsSpawned(first));
    EXPECT_FALSE(first.IsActiveSelf());
    EXPECT_EQ(pool->ParkedCount(), 1u);

    LabelPool::Show({-1, 0, 0}, "+2 candy");
    TweenLabel* again = OnlyLabelOut();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(&again->GetSceneObject(), &first);
    // Still one copy: the second Show took the parked object, with its text and position set anew.
    EXPECT_EQ(pool->CopiesMade(), 1u);
    EXPECT_EQ(again->text(), "+2 candy");
    EXPECT_EQ(first.GetTransform().Position(), (Vec3{-1, 0, 0}));
}

// No frame runs between the two calls, so a label has to count as taken at once. Otherwise the
// second Show could hand out the first label again and overwrite its text.
TEST_F(TweenLabelTest, TwoShowsInOneFrameAreTwoLabels) {
    ASSERT_NO_FATAL_FAILURE(Load(""));
    LabelPool::Show({0, 0, 0}, "a");
    LabelPool::Show({5, 0, 0}, "b");
    EXPECT_EQ(pool->SpawnedCount(), 2u);
    t.StepSeconds(1.2);
    EXPECT_EQ(pool->SpawnedCount(), 0u);
    EXPECT_EQ(pool->CopiesMade(), 2u);
}

// The label is placed at y = 5, so it should start at 5 - 1 = 4, hold at 5 and end at 5 + 2 = 7.
// During the moving phases the checks use wide bounds, as the exact values depend on the easing
// and the frame length.
TEST_F(TweenLabelTest, EntersHoldsAndLeavesRelativeToWhereItWasPlaced) {
    ASSERT_NO_FATAL_FAILURE(Load(MOVING));
    LabelPool::Show({0, 5, 0}, "+1");
    TweenLabel* label = OnlyLabelOut();
    ASSERT_NE(label, nullptr);
    platform::Transform& tf = label->GetTransform();

    t.Step();  // the enter starts at the end of the frame it was shown in
    EXPECT_LT(Alpha(*label), 0.2f);
    EXPECT_LT(tf.Position().y, 4.3f);
    t.StepSeconds(0.1);  // halfway in
    EXPECT_GT(Alpha(*label), 0.2f);
    EXPECT_LT(Alpha(*label), 0.8f);
    EXPECT_GT(tf.Position().y, 4.2f);
    EXPECT_LT(tf.Position().y, 4.8f);

    // Roughly 0.6 s in, between the end of the enter at 0.2 s and the start of the exit at 1 s, so
    // exact values can be expected.
    t.StepSeconds(0.5);  // holding at the place it was given
    EXPECT_FLOAT_EQ(Alpha(*label), 1.0f);
    EXPECT_FLOAT_EQ(tf.Position().y, 5.0f);

    // About 1.25 s in, halfway through the exit that runs from 1 s to 1.5 s.
    t.StepSeconds(0.65);  // well into the exit
    EXPECT_TRUE(pool->IsSpawned(label->GetSceneObject()));
    EXPECT_GT(tf.Position().y, 5.5f);
    EXPECT_LT(Alpha(*label), 0.7f);

    t.StepSeconds(0.3);
    EXPECT_FALSE(pool->IsSpawned(label->GetSceneObject()));
    // The label is parked by now, but its transform can still be read and keeps the last position
    // of the exit.
    EXPECT_NEAR(tf.Position().y, 7.0f, 1e-4f) << "it left 2 above its place";
}

TEST(TweenLabelSetters, AnExitEffectGivesAnExitTimeOnlyWhenThereIsNone) {
    struct Case {
        float exitTime;
        float expected;
    };
    // A positive time is kept, while zero and negative both count as none and become 0.6.
    for (const Case c : {Case{0.2f, 0.2f}, Case{0.0f, 0.6f}, Case{-1.0f, 0.6f}}) {
        // Each setter gets a label of its own: the first call may already fill in exitTime, and
        // the second would then find one set. These labels have no scene object, so the setters
        // must work without one.
        TweenLabel alpha;
        alpha.exitTime = c.exitTime;
        alpha.SetExitAlpha(0.5f);
        EXPECT_FLOAT_EQ(alpha.exitTime, c.expected) << c.exitTime;
        EXPECT_TRUE(alpha.hasExitAlpha);
        TweenLabel offset;
        offset.exitTime = c.exitTime;
        offset.SetExitOffset({0, 1, 0});
        EXPECT_FLOAT_EQ(offset.exitTime, c.expected) << c.exitTime;
    }
    TweenLabel entering;
    entering.SetEnterAlpha(0.5f);
    EXPECT_FLOAT_EQ(entering.exitTime, 0.0f) << "an enter effect leaves the exit alone";
}

// Show has no label to place and must return quietly. GetLabel returns null, which its callers
// have to allow for.
TEST(LabelPoolWithoutInstance, ShowAndGetLabelDoNothing) {
    sw::test::TestWorld t;
    ASSERT_TRUE(t.LoadScene(R"({"objects": [{"name": "Empty"}]})"));
    LabelPool::Show({0, 0, 0}, "+1");
    EXPECT_EQ(LabelPool::GetLabel(), nullptr);
}

}  // namespace
}  // namespace sw::lib
