// The tutorial on a small first level with a real factory, market and research station: the first
// frame, the steps driven by the wallet and the research level, feeding the factory and the
// market, the level tests (reached or passed), restarts in the middle, the last step on later starts,
// skipping, the stored step and its deletion, and the scene errors it must survive.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/game/flow/TutorialLevel.h"
#include "tests/support/Expect.h"

namespace sw::game {
namespace {

using namespace tutorial_level;
using tween::GameEvent;

struct TutorialTest : TutorialWorld {
    [[nodiscard]] std::int32_t Step() const { return TheTutorial().stepIndex; }
    [[nodiscard]] platform::Vec3 ArrowAt() const { return Arrow().GetTransform().Position(); }
    [[nodiscard]] static std::int32_t Wallet(ResourceType kind) { return PlayerRes::GetRes(kind); }
    // The level with these amounts over an empty wallet.
    [[nodiscard]] static TutorialLevel WithWallet(const Json& amounts) {
        TutorialLevel level;
        level.wallet.update(amounts);
        return level;
    }
};

TEST_F(TutorialTest, AFreshLevelPointsAtTheTreasureOnItsFirstFrameAndMovesOn) {
    ASSERT_NO_FATAL_FAILURE(Load());
    EXPECT_EQ(Step(), 0);
    t.Step();
    EXPECT_EQ(Step(), 1) << "pointed and advanced in the same frame";
    EXPECT_EQ(Target(), "Treasure");
    EXPECT_TRUE(Arrow().GetSceneObject().IsActiveSelf());
    t.StepSeconds(1.0 + 2 * t.dt);
    sw::test::ExpectNear(ArrowAt(), Spot("Treasure").Position());
    EXPECT_EQ(Step(), 1) << "the first research's two coins are not held yet";
}

TEST_F(TutorialTest, TheFirstStepsFollowTheWalletAndTheResearchLevel) {
    ASSERT_NO_FATAL_FAILURE(Load());
    t.Step();
    ASSERT_EQ(Step(), 1);

    // Step 1: two coins, the first research's price.
    PickUp(ResourceType::Coin, 1);
    t.Step(30);
    EXPECT_EQ(Step(), 1) << "one coin short";
    EXPECT_EQ(Target(), "Treasure");
    PickUp(ResourceType::Coin, 1);
    t.Step();
    EXPECT_EQ(Step(), 2);
    EXPECT_EQ(Target(), "Research");

    // Step 2: the research paid.
    t.Step(30);
    EXPECT_EQ(Step(), 2) << "holding the coins is not enough";
    StandAt(stand::RESEARCH_UPGRADE);
    ASSERT_TRUE(StepUntil([&] { return Research().mainData.level == 1; }, 1.0));
    t.Step();
    EXPECT_EQ(Step(), 3);
    EXPECT_EQ(Target(), "SugarCane");
    StandAt(stand::AWAY);

    // Step 3: three raw sugar, the second research's price.
    PickUp(ResourceType::RawSugar, 2);
    t.Step(30);
    EXPECT_EQ(Step(), 3) << "one sugar short";
    PickUp(ResourceType::RawSugar, 1);
    t.Step();
    EXPECT_EQ(Step(), 4);
    EXPECT_EQ(Target(), "Research");

    // Step 4: the second research paid; the step moves on without pointing anywhere new.
    t.Step(30);
    EXPECT_EQ(Step(), 4);
    StandAt(stand::RESEARCH_UPGRADE);
    ASSERT_TRUE(StepUntil([&] { return Step() == 5; }, 1.5));
    EXPECT_EQ(Research().mainData.level, 2);
    EXPECT_EQ(Target(), "Research");
    t.Step();
    EXPECT_EQ(Target(), "SugarCane") << "step 5: nothing carried and nothing in the factory";
}

// Steps 5 and 7 feed a facility: with nothing carried and an empty pile the arrow points where the
// goods come from; carrying some, at the facility's intake; once one item reaches the pile, at
// where its output is collected, and the step moves on.
struct FeedCase {
    const char* name;
    std::int32_t step;
    ResourceType kind;
    platform::Vec3 intake;
    const char* whenEmpty;
    const char* whenCarrying;
    const char* whenFed;
    std::function<ResourcePile&(const TutorialTest&)> pile;
};

TEST_F(TutorialTest, FeedingAFacilityPointsAtItsIntakeThenAtItsOutput) {
    const std::vector<FeedCase> cases = {
        {"the factory", 5, ResourceType::RawSugar, stand::FACTORY_DONATE, "SugarCane", "FactoryMat",
         "FactoryProduct", [](const TutorialTest& w) -> ResourcePile& { return *w.Factory().rawMatPile; }},
        {"the market", 7, ResourceType::Lolipop01, stand::MARKET_DONATE, "FactoryProduct", "MarketMat",
         "MarketProduct", [](const TutorialTest& w) -> ResourcePile& { return *w.Market().rawMatPile; }},
    };
    for (const FeedCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(LoadAtStep(c.step));
        t.Step();
        EXPECT_EQ(Target(), c.whenEmpty);
        // Pointed at every frame, the arrow still makes one glide of one second.
        t.StepSeconds(1.0 + 2 * t.dt);
        EXPECT_TRUE(sw::test::Vec3Near(ArrowAt(), Spot(c.whenEmpty).Position()));

        PickUp(c.kind, 1);
        t.Step();
        EXPECT_EQ(Target(), c.whenCarrying);
        EXPECT_EQ(Step(), c.step);

        t.world.FindRoot("Player")->GetTransform().SetPosition(c.intake);
        ASSERT_TRUE(StepUntil([&] { return Step() == c.step + 1; }, 1.0));
        EXPECT_EQ(c.pile(*this).count(), 1) << "one item reached the pile";
        EXPECT_EQ(Wallet(c.kind), 0);
        EXPECT_EQ(Target(), c.whenFed);
        StandAt(stand::AWAY);
    }
}

// Steps 2, 4 and 6 wait for the research station to be at exactly one level.
// A step stored behind the research level (the step was saved before the research's payment that
// raised it) must not wait for ever for a level already passed.
TEST_F(TutorialTest, TheLevelStepsWaitForTheirLevelAndPassOnceItIsReachedOrPassed) {
    struct Case {
        std::int32_t step;
        std::int32_t researchLevel;
        std::int32_t stepAfter;
    };
    const Case cases[] = {{2, 1, 3}, {2, 0, 2}, {2, 2, 3}, {4, 1, 4},
                          {4, 2, 5}, {4, 3, 5}, {6, 3, 7}, {6, 4, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step) + ", research level " +
                     std::to_string(c.researchLevel));
        ASSERT_NO_FATAL_FAILURE(StoreResearchLevel(c.researchLevel));
        ASSERT_NO_FATAL_FAILURE(LoadAtStep(c.step));
        ASSERT_EQ(Research().mainData.level, c.researchLevel);
        t.Step(30);
        EXPECT_EQ(Step(), c.stepAfter);
    }
}

// The first frame after a restart runs the stored step with what the player carries; a step that
// points nowhere new keeps the arrow where the load put it.
TEST_F(TutorialTest, ARestartRunsTheStoredStepOnItsFirstFrame) {
    struct Case {
        const char* name;
        std::int32_t step;
        Json wallet;
        const char* target;  // "" when the arrow points at nothing
        std::int32_t stepAfter;
    };
    const std::vector<Case> cases = {
        {"feeding the market, carrying lollipops", 7, {{"Lolipop01", 2}}, "MarketMat", 7},
        {"feeding the market, carrying none", 7, Json::object(), "FactoryProduct", 7},
        {"feeding the factory, carrying sugar", 5, {{"RawSugar", 1}}, "FactoryMat", 5},
        {"the third research, its lollipops carried", 6, {{"Lolipop01", 2}}, "Research", 6},
        {"the third research, a lollipop short", 6, {{"Lolipop01", 1}}, "FactoryProduct", 6},
        {"three coins", 8, {{"Coin", 3}}, "Door", 9},
        {"two coins", 8, {{"Coin", 2}}, "MarketProduct", 8},
        {"the coins spent: the last step hides the arrow on the next frame", 9, {{"Coin", 0}}, "Door", 10},
        {"a coin left", 9, {{"Coin", 1}}, "Door", 9},
        {"a stored number past the last step: the tutorial is over", 42, {{"Coin", 5}}, "", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(LoadAtStep(c.step, WithWallet(c.wallet)));
        EXPECT_EQ(Step(), std::clamp(c.step, 0, Tutorial::LAST_STEP))
            << "loaded at start-up, within the steps";
        platform::LogCapture log;
        t.Step();
        EXPECT_EQ(Target(), c.target);
        EXPECT_EQ(Step(), c.stepAfter);
        t.Step(2);
        EXPECT_EQ(LinesWith(log.Lines(), "is not a step"), 0)
            << "the load has brought every number into the steps";
    }
}

// A load at a stored step shows the arrow at once, before the first frame is drawn, where the steps
// before it left it: a player who comes back at step 3 is sent to the field, not to the chest that
// step 0 first pointed at. It stays there while the step waits.
TEST_F(TutorialTest, ALoadAtAStoredStepShowsTheArrowWhereTheStepsBeforeItLeftIt) {
    struct Case {
        std::int32_t step;
        const char* spot;
    };
    const Case cases[] = {{1, "Treasure"}, {2, "Research"},      {3, "SugarCane"},
                          {4, "Research"}, {5, "Research"},      {6, "FactoryProduct"},
                          {7, "Research"}, {8, "MarketProduct"}, {9, "Door"}};
    // Nothing the wallet holds lets a step move on or choose another spot (steps 5 and 7 would
    // choose their own on their first frame, so they are only checked at the load).
    const TutorialLevel level = WithWallet({{"Coin", 1}});
    for (const Case& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step));
        ASSERT_NO_FATAL_FAILURE(LoadAtStep(c.step, level));
        EXPECT_TRUE(Arrow().GetSceneObject().IsActiveSelf());
        EXPECT_EQ(Target(), c.spot);
        sw::test::ExpectNear(ArrowAt(), Spot(c.spot).Position());
        EXPECT_FALSE(Arrow().pointingTween.isTweening()) << "placed, not gliding from the scene's spot";
        if (c.step == 5 || c.step == 7) continue;
        t.StepSeconds(2);
        EXPECT_EQ(Step(), c.step);
        EXPECT_EQ(Target(), c.spot);
        sw::test::ExpectNear(ArrowAt(), Spot(c.spot).Position());
    }
}

TEST_F(TutorialTest, AFreshLevelLeavesTheArrowWhereTheSceneHasItUntilItsFirstFrame) {
    ASSERT_NO_FATAL_FAILURE(Load());
    EXPECT_EQ(Target(), "");
    sw::test::ExpectNear(ArrowAt(), ARROW_AT);
    t.Step();
    EXPECT_EQ(Target(), "Treasure");
}

TEST_F(TutorialTest, TheLastStepHidesTheArrowAndEndsTheTutorialOnEveryLaterStart) {
    const TutorialLevel level = WithWallet({{"Coin", 3}});
    ASSERT_NO_FATAL_FAILURE(LoadAtStep(8, level));
    t.Step();
    ASSERT_EQ(Step(), 9);
    EXPECT_EQ(Target(), "Door");

    // The coins go, as into the door.
    PlayerResourceStack& stack = *PlayerResourceStack::instance;
    while (ResourceObject* coin = stack.GetLastRes(ResourceType::Coin)) {
        stack.DonateRes(*coin);
        t.world.Destroy(&coin->GetSceneObject());
    }
    t.Step();
    EXPECT_EQ(Step(), 10);
    t.Step();
    EXPECT_FALSE(Arrow().GetSceneObject().IsActiveSelf());
    EXPECT_EQ(Target(), "");
    EXPECT_FALSE(TheTutorial().IsEnabled());
    t.Step(10);
    EXPECT_EQ(Step(), 10) << "the last step is never left";
    Pause();
    EXPECT_EQ(StoredStep(), 10);

    // A later start hides the arrow as it loads, before the scene is first drawn.
    ASSERT_NO_FATAL_FAILURE(Load(level));
    EXPECT_FALSE(Arrow().GetSceneObject().IsActiveSelf());
    t.Step();
    EXPECT_FALSE(Arrow().GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(TheTutorial().IsEnabled());
    EXPECT_EQ(Step(), 10);
    Pause();
    EXPECT_EQ(StoredStep(), 10);
}

TEST_F(TutorialTest, SkippingKeepsTheStepLoadedAndSavedButNeverChangesIt) {
    struct Case {
        const char* name;
        std::optional<std::int32_t> stored;
        std::int32_t step;
    };
    // The wallet would let steps 1 and 3 move on.
    TutorialLevel level = WithWallet({{"Coin", 2}, {"RawSugar", 3}});
    level.skipTutorial = true;
    const Case cases[] = {{"a fresh level", std::nullopt, 0}, {"a stored step", 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stored) {
            ASSERT_TRUE(t.saves.SaveJson(TUTORIAL_KEY, *c.stored));
        } else {
            t.saves.Delete(TUTORIAL_KEY);
        }
        ASSERT_NO_FATAL_FAILURE(Load(level));
        EXPECT_EQ(Step(), c.step);
        t.Step(60);
        EXPECT_FALSE(TheTutorial().IsEnabled());
        EXPECT_EQ(Step(), c.step);
        EXPECT_EQ(Target(), "");
        EXPECT_FALSE(Arrow().GetSceneObject().IsActiveSelf()) << "a skipped tutorial shows no arrow";
        sw::test::ExpectNear(ArrowAt(), ARROW_AT);
        Pause();
        EXPECT_EQ(StoredStep(), c.step);
    }
}

TEST_F(TutorialTest, TheStepIsSavedWithTheLevelAndDeletedWhenTheLevelIsComplete) {
    ASSERT_NO_FATAL_FAILURE(Load());
    t.Step();
    EXPECT_FALSE(t.saves.HasKey(TUTORIAL_KEY)) << "nothing is written before a save";
    Pause();
    EXPECT_EQ(StoredStep(), 1);

    ASSERT_NO_FATAL_FAILURE(Load());
    EXPECT_EQ(Step(), 1) << "a restart resumes the stored step";

    tween::TweenExt::Dispatch(TheTutorial(), GameEvent::LevelComplete);
    EXPECT_FALSE(t.saves.HasKey(TUTORIAL_KEY));
    Pause();
    EXPECT_FALSE(t.saves.HasKey(TUTORIAL_KEY)) << "a completed level is not saved again";
}

TEST_F(TutorialTest, ATutorialWithoutAnIdentifierNeitherLoadsNorStores) {
    // The key such tutorials would all share, were it formed from an empty identifier.
    const std::string shared = "Tutorial/";
    ASSERT_TRUE(t.saves.SaveJson(shared, 7));
    TutorialLevel level;
    level.tutorialGuid = false;
    ASSERT_NO_FATAL_FAILURE(Load(level, /*errorsExpected=*/true));
    EXPECT_EQ(LinesWith(loadLog, "'Tutorial' has no guid"), 1);
    EXPECT_EQ(Step(), 0) << "not loaded from the shared key";
    t.Step();
    EXPECT_EQ(Step(), 1);
    Pause();
    EXPECT_EQ(t.saves.LoadInt(shared, -1), 7) << "not written either";
    tween::TweenExt::Dispatch(TheTutorial(), GameEvent::LevelComplete);
    EXPECT_TRUE(t.saves.HasKey(shared)) << "nor deleted";
}

// A research table shorter than the entry a step reads: that test never holds and the table is
// reported once; a level test in the same step still holds.
TEST_F(TutorialTest, AShortResearchTableKeepsItsAmountTestsFromHolding) {
    struct Case {
        const char* name;
        int entries;
        std::int32_t step;
        Json wallet;
        std::optional<std::int32_t> researchLevel;
        std::int32_t stepAfter;
    };
    const std::vector<Case> cases = {
        {"no entry for the first research", 0, 1, {{"Coin", 10}}, std::nullopt, 1},
        {"no entry for the second research", 1, 3, {{"RawSugar", 10}}, std::nullopt, 3},
        {"no entry for the third research, which is done", 2, 6, {{"Lolipop01", 10}}, 3, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.saves.Delete(RESEARCH_KEY);
        if (c.researchLevel) {
            ASSERT_NO_FATAL_FAILURE(StoreResearchLevel(*c.researchLevel));
        }
        TutorialLevel level = WithWallet(c.wallet);
        Json entries = Json::array();
        for (int k = 0; k < c.entries; ++k)
            entries.push_back(level.researchEntries[static_cast<std::size_t>(k)]);
        level.researchEntries = entries;
        ASSERT_TRUE(t.saves.SaveJson(TUTORIAL_KEY, c.step));
        ASSERT_NO_FATAL_FAILURE(Load(level, /*errorsExpected=*/true));
        platform::LogCapture log;
        t.Step(60);
        EXPECT_EQ(Step(), c.stepAfter);
        EXPECT_EQ(LinesWith(log.Lines(), "Tutorial 'Tutorial': research 'Research' has"), 1);
        EXPECT_NE(Target(), "Research") << "no pointing on a test that cannot hold";
    }
}

TEST_F(TutorialTest, MissingReferencesAreNamedOnceAndTheStepsStillRun) {
    Json doc = Json::parse(TutorialLevel{}.Text());
    for (Json& object : doc["objects"]) {
        if (object["name"] != "Tutorial") continue;
        object["components"][0].erase("arrow");
        object["components"][0].erase("factoryFC");
    }
    platform::LogCapture log;
    ASSERT_TRUE(t.LoadScene(doc.dump()));
    t.Step();
    EXPECT_EQ(LinesWith(log.Lines(), "Tutorial 'Tutorial': no factoryFC, arrow;"), 1);
    EXPECT_EQ(Step(), 1) << "step 0 moves on without an arrow to point";
    EXPECT_EQ(Target(), "");

    TheTutorial().stepIndex = 5;
    PickUp(ResourceType::RawSugar, 1);
    t.Step(30);
    EXPECT_EQ(Step(), 5) << "without the factory its pile never fills";
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1) << "the missing references, named once";
}

}  // namespace
}  // namespace sw::game
