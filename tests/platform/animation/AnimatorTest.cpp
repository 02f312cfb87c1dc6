/*
 * Checks the Animator's state machine: typed parameters, transitions with conditions and exit
 * times, and playing a state directly. A test writes parameters or calls Play, advances the world
 * with Step, and reads the state reached, since transitions are taken during a step while Play
 * acts at once. Some tests load a character whose controller is an asset; others build a
 * controller in code, assign it and call Rebind. The later ones change parameters or the
 * controller between steps, to show that what the animator has worked out beforehand does not go
 * stale.
 */
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "tests/support/TestWorld.h"

namespace sw::test {
namespace {

using platform::Animator;
using platform::AnimatorConditionMode;
using platform::AnimatorController;
using platform::AnimatorParameterType;
using platform::LogCapture;

constexpr const char* CHARACTER = R"({"objects": [
  {"name": "Character", "components": [{"type": "Animator", "controller": "asset:anim/character.json"}]}
]})";

// Loads the scene anew for each test, so states and parameters never carry over. The ASSERTs in
// SetUp stop a test before it would use a null animator.
struct CharacterFixture : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(t.LoadScene(CHARACTER));
        animator = t.world.FindRoot("Character")->GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
    }
    TestWorld t;
    Animator* animator = nullptr;
};

// With no controller nothing is declared, so a parameter comes into being, with its type, when it
// is first written; reading one before that gives false or 0.
TEST(Animator, ParametersByNameWithoutAController) {
    TestWorld t;
    Animator& animator = t.world.CreateObject("Model").AddComponent<Animator>();
    EXPECT_FALSE(animator.GetBool("IsMoving")) << "a missing parameter reads false";
    EXPECT_EQ(animator.GetInteger("Idle"), 0);

    animator.SetBool("IsMoving", true);
    animator.SetInteger("Idle", -3);
    animator.SetFloat("Blend", 0.25f);
    animator.SetTrigger("Walking");
    EXPECT_TRUE(animator.GetBool("IsMoving"));
    EXPECT_EQ(animator.GetInteger("Idle"), -3);
    EXPECT_FLOAT_EQ(animator.GetFloat("Blend"), 0.25f);
    EXPECT_TRUE(animator.IsTriggerSet("Walking"));
    t.Step(3);
    EXPECT_TRUE(animator.IsTriggerSet("Walking")) << "no transition used it";
    animator.ResetTrigger("Walking");
    EXPECT_FALSE(animator.IsTriggerSet("Walking"));

    // Any state name may be played when nothing lists the states.
    animator.Play("Dance");
    EXPECT_EQ(animator.CurrentState(), "Dance");

    LogCapture log;
    animator.SetInteger("IsMoving", 5);
    // Counted before the mismatched read below, so only the refused write is measured.
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
    EXPECT_TRUE(animator.GetBool("IsMoving")) << "a write of the wrong type changes nothing";
    EXPECT_EQ(animator.GetInteger("IsMoving"), 0) << "reading as another type gives the safe value";
}

TEST_F(CharacterFixture, StartsInTheDefaultStateWithDeclaredDefaults) {
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_TRUE(animator->HasParameter("IsMoving"));
    EXPECT_FALSE(animator->GetBool("IsMoving"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.5f);
}

TEST_F(CharacterFixture, ABoolMovesTheStateOnTheFrameItIsSet) {
    // Ten frames bring the state's clock to about 0.17 s, so the zero seen after the transition
    // must come from a restart.
    t.Step(10);
    EXPECT_GT(animator->StateTime(), 0.1f);
    animator->SetBool("IsMoving", true);
    t.Step();
    EXPECT_EQ(animator->CurrentState(), "Walking");
    EXPECT_FLOAT_EQ(animator->StateTime(), 0.0f) << "a new state starts its clock";
    t.Step(5);
    EXPECT_EQ(animator->CurrentState(), "Walking");
    animator->SetBool("IsMoving", false);
    t.Step();
    EXPECT_EQ(animator->CurrentState(), "Idle");
}

// A trigger is cleared by the transition that takes it, unlike a bool, which stays as written. One
// that no transition takes remains set across frames.
TEST_F(CharacterFixture, ATriggerIsUsedUpByTheTransitionThatTakesIt) {
    animator->Play("Item-Sickle-Use");
    animator->SetTrigger("Walking");
    t.Step();
    EXPECT_EQ(animator->CurrentState(), "Walking");
    EXPECT_FALSE(animator->IsTriggerSet("Walking"));

    // From any state never means into the state it is already in: the trigger waits.
    animator->SetBool("IsMoving", true);
    // IsMoving is on so that Walking is not left for Idle during these frames; otherwise the
    // trigger could be used up on the way back in.
    animator->SetTrigger("Walking");
    t.Step(3);
    EXPECT_EQ(animator->CurrentState(), "Walking");
    EXPECT_TRUE(animator->IsTriggerSet("Walking"));
}

TEST_F(CharacterFixture, PlayEntersAtOnceAndExitTimeLeavesLater) {
    animator->Play("Item-Sickle-Use");
    EXPECT_EQ(animator->CurrentState(), "Item-Sickle-Use");
    t.Step(27);  // 0.45 s
    EXPECT_EQ(animator->CurrentState(), "Item-Sickle-Use");
    // Without the restart the clock would reach 0.9 s over the two runs of 27 frames, and the
    // state would already have been left.
    animator->Play("Item-Sickle-Use");  // playing again restarts the clock
    t.Step(27);
    EXPECT_EQ(animator->CurrentState(), "Item-Sickle-Use");
    // 31 frames since the restart is about 0.52 s. The state held at 0.45 s, so its exit time
    // falls between the two.
    t.Step(4);
    EXPECT_EQ(animator->CurrentState(), "Idle");

    LogCapture log;
    animator->Play("Swim");
    EXPECT_EQ(animator->CurrentState(), "Idle") << "an unknown state is refused";
    EXPECT_TRUE(log.Contains("Swim"));
}

// Parameters can still be written while the animator is disabled. The change waits, and the
// transition is taken on the first frame after enabling.
TEST_F(CharacterFixture, ADisabledAnimatorHoldsItsState) {
    animator->SetEnabled(false);
    animator->SetBool("IsMoving", true);
    t.Step(3);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    animator->SetEnabled(true);
    t.Step();
    EXPECT_EQ(animator->CurrentState(), "Walking");
}

// Every condition mode against values on either side of its threshold.
TEST(Animator, ConditionModes) {
    // The value is a float for every type: nonzero means true for a bool, and it is cast for an
    // int.
    struct Case {
        AnimatorParameterType type;
        AnimatorConditionMode mode;
        float value;
        float threshold;
        bool moves;
    };
    // The rows with equal numbers fix the edges: Greater with 0 against 0 and Less with 0.2
    // against 0.2 do not move, so both comparisons are strict.
    const Case cases[] = {
        {AnimatorParameterType::Bool, AnimatorConditionMode::If, 1, 0, true},
        {AnimatorParameterType::Bool, AnimatorConditionMode::If, 0, 0, false},
        {AnimatorParameterType::Bool, AnimatorConditionMode::IfNot, 0, 0, true},
        {AnimatorParameterType::Bool, AnimatorConditionMode::IfNot, 1, 0, false},
        {AnimatorParameterType::Int, AnimatorConditionMode::Equals, 3, 3, true},
        {AnimatorParameterType::Int, AnimatorConditionMode::Equals, 2, 3, false},
        {AnimatorParameterType::Int, AnimatorConditionMode::NotEquals, 0, 3, true},
        {AnimatorParameterType::Int, AnimatorConditionMode::NotEquals, 3, 3, false},
        {AnimatorParameterType::Int, AnimatorConditionMode::Greater, 1, 0, true},
        {AnimatorParameterType::Int, AnimatorConditionMode::Greater, 0, 0, false},
        {AnimatorParameterType::Float, AnimatorConditionMode::Less, 0.1f, 0.2f, true},
        {AnimatorParameterType::Float, AnimatorConditionMode::Less, 0.2f, 0.2f, false},
    };
    for (const Case& c : cases) {
        TestWorld t;
        AnimatorController controller;
        // No default state is named, so the rows that move depend on the animator starting in A,
        // the first one listed.
        controller.states = {"A", "B"};
        controller.parameters = {{"p", c.type, 0}};
        // The last 0 is the exit time, so the condition alone decides and a single step is enough
        // to see the result.
        controller.transitions = {{"A", "B", {{"p", c.mode, c.threshold}}, 0}};
        Animator& animator = t.world.CreateObject("Model").AddComponent<Animator>();
        animator.controller = &controller;
        // Binds the animator to the controller just assigned. It comes before the writes below, so
        // that they reach the declared parameter.
        animator.Rebind();
        switch (c.type) {
            case AnimatorParameterType::Bool:
                animator.SetBool("p", c.value != 0);
                break;
            case AnimatorParameterType::Int:
                animator.SetInteger("p", static_cast<int>(c.value));
                break;
            default:
                animator.SetFloat("p", c.value);
                break;
        }
        t.Step();
        EXPECT_EQ(animator.IsInState("B"), c.moves)
            << platform::EnumName(c.mode) << " value " << c.value << " threshold " << c.threshold;
    }
}

// The controller's names are resolved ahead of the frames; these are the ways they can change after.
TEST(Animator, ConditionsFollowParametersWrittenLaterAndControllersChangedByCode) {
    TestWorld t;
    AnimatorController first;
    first.states = {"A", "B", "C"};
    first.defaultState = "A";
    // 'late' is deliberately left out of the controller's parameters, so at first the condition
    // has nothing to read and fails.
    first.transitions = {{"A", "B", {{"late", AnimatorConditionMode::If, 0}}, 0}};
    Animator& animator = t.world.CreateObject("Model").AddComponent<Animator>();
    animator.controller = &first;
    animator.Rebind();
    t.Step();
    EXPECT_TRUE(animator.IsInState("A")) << "an undeclared parameter reads as missing";
    animator.SetBool("late", true);
    t.Step();
    EXPECT_TRUE(animator.IsInState("B")) << "once written it counts";

    // Another controller, set without Rebind: its transitions are the ones tried.
    AnimatorController second;
    second.states = first.states;
    // 'late' is still true from before, so this transition can be taken on the next step, provided
    // the current state B and the parameters outlive the change of controller.
    second.transitions = {{"B", "C", {{"late", AnimatorConditionMode::If, 0}}, 0}};
    animator.controller = &second;
    t.Step();
    EXPECT_TRUE(animator.IsInState("C"));

    // A condition added to a transition it already ran with holds the transition back.
    second.transitions.push_back({"", "A", {}, 0});
    // The added transition has an empty source, which matches any state, and has no conditions or
    // exit time, so it is taken at once from C.
    t.Step();
    EXPECT_TRUE(animator.IsInState("A"));
    second.transitions[1].conditions.push_back({"late", AnimatorConditionMode::IfNot, 0});
    // Puts the animator back in C, where the transition from any state applies. If the new
    // condition were missed, the next step would go to A as the last one did.
    animator.Play("C");
    t.Step();
    EXPECT_TRUE(animator.IsInState("C")) << "'late' is set, so IfNot does not hold";
}

// An animator that found nothing to take stops looking until something it reads changes.
TEST(Animator, AnAnimatorAtRestWakesForAChangedParameterOrAWaitingExitTime) {
    TestWorld t;
    AnimatorController controller;
    controller.states = {"A", "B", "C"};
    controller.defaultState = "A";
    // The declared default, 0.2, is below the threshold of 0.5, so the animator begins with no
    // transition it can take.
    controller.parameters = {{"p", AnimatorParameterType::Float, 0.2f}};
    controller.transitions = {{"A", "B", {{"p", AnimatorConditionMode::Greater, 0.5f}}, 0},
                              {"B", "C", {}, 0.5f}};
    Animator& animator = t.world.CreateObject("Model").AddComponent<Animator>();
    animator.controller = &controller;
    animator.Rebind();
    // Several frames with nothing to take bring the animator to rest before anything is written.
    t.Step(5);
    animator.SetFloat("p", 0.2f);  // the same value again
    t.Step();
    EXPECT_TRUE(animator.IsInState("A"));
    // A real change must wake it: 0.7 is above 0.5, so the very next step moves to B.
    animator.SetFloat("p", 0.7f);
    t.Step();
    EXPECT_TRUE(animator.IsInState("B"));
    t.Step(20);  // a third of a second: B waits for its exit time
    EXPECT_TRUE(animator.IsInState("B"));
    // 35 frames in B make about 0.58 s, past the exit time of 0.5 s. No parameter is written
    // meanwhile, so an animator waiting on its clock must not go to rest.
    t.Step(15);
    EXPECT_TRUE(animator.IsInState("C")) << "the clock alone lets it through";
}

// One controller holds three mistakes: an unknown default state, an unknown target and an
// undeclared parameter. The checks also fix the order in which they are reported, so reordering
// Validate would fail here.
TEST(Animator, ControllerProblemsAreReported) {
    AnimatorController controller;
    controller.states = {"A"};
    controller.defaultState = "Z";
    controller.transitions = {{"A", "B", {{"missing", AnimatorConditionMode::If, 0}}, 0}};
    const std::vector<std::string> problems = controller.Validate();
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].find("'Z'"), std::string::npos);
    EXPECT_NE(problems[1].find("'B'"), std::string::npos);
    EXPECT_NE(problems[2].find("'missing'"), std::string::npos);
}

}  // namespace
}  // namespace sw::test
