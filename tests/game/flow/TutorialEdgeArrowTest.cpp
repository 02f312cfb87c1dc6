// The tutorial's spot at the screen's edge: after a load at a stored step the edge arrow points
// toward that step's spot when the camera does not show it, hides when the arrow moves to a spot in
// view, and shows nothing once the tutorial is over or skipped.

#include <gtest/gtest.h>

#include <string>

#include "lib/feedback/EdgeArrow.h"
#include "tests/game/flow/TutorialLevel.h"

namespace sw::game {
namespace {

using namespace tutorial_level;

struct TutorialEdgeArrowTest : TutorialWorld {
    void SetUp() override { t.input.SetScreenSize(800, 1000); }
    [[nodiscard]] static TutorialLevel WithEdge(const Json& wallet = Json::object()) {
        TutorialLevel level;
        level.edgeArrow = true;
        level.wallet.update(wallet);
        return level;
    }
    [[nodiscard]] lib::EdgeArrow& Edge() const {
        return *t.world.FindRoot("UI")
                    ->GetTransform()
                    .Find("Edge")
                    ->GetSceneObject()
                    .GetComponent<lib::EdgeArrow>();
    }
    [[nodiscard]] bool EdgeShown() const { return Edge().arrow->GetSceneObject().IsActiveSelf(); }
    [[nodiscard]] std::string EdgeTarget() const {
        const platform::Transform* target = Edge().target.Get();
        return target ? target->GetSceneObject().GetName() : "";
    }
};

TEST_F(TutorialEdgeArrowTest, ALoadAtStepThreePointsTheEdgeArrowTowardTheFieldOutOfView) {
    ASSERT_NO_FATAL_FAILURE(LoadAtStep(3, WithEdge()));
    EXPECT_EQ(EdgeTarget(), "SugarCane") << "told as the level loads";
    EXPECT_TRUE(EdgeShown()) << "in the first frame drawn, before any update";
    t.Step();
    ASSERT_TRUE(EdgeShown());
    // The camera looks down with north up the screen: the field, west and south of the origin, is
    // to the left and below.
    const lib::EdgePlacement& placed = Edge().Placement();
    EXPECT_LT(placed.position.x, 400);
    EXPECT_LT(placed.position.y, 500);
    EXPECT_GT(placed.angle, -180);
    EXPECT_LT(placed.angle, -90);
    t.Step(30);
    EXPECT_EQ(EdgeTarget(), "SugarCane") << "step 3 waits with the arrow on the field";
    EXPECT_TRUE(EdgeShown());
}

TEST_F(TutorialEdgeArrowTest, ASpotInViewHidesTheEdgeArrow) {
    // Step 5 carrying sugar points at the factory's intake, which the camera shows.
    ASSERT_NO_FATAL_FAILURE(LoadAtStep(5, WithEdge({{"RawSugar", 1}})));
    EXPECT_EQ(EdgeTarget(), "Research");
    t.Step(2);
    EXPECT_EQ(EdgeTarget(), "FactoryMat");
    EXPECT_FALSE(EdgeShown());
    EXPECT_FALSE(Edge().Placement().shown);
}

TEST_F(TutorialEdgeArrowTest, NothingIsShownOnceTheTutorialIsOverOrSkipped) {
    struct Case {
        const char* name;
        std::int32_t step;
        bool skip;
    };
    const Case cases[] = {{"finished", Tutorial::LAST_STEP, false}, {"skipped at step 3", 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TutorialLevel level = WithEdge({{"Coin", 5}});
        level.skipTutorial = c.skip;
        ASSERT_NO_FATAL_FAILURE(LoadAtStep(c.step, level));
        EXPECT_FALSE(Arrow().GetSceneObject().IsActiveSelf()) << "hidden before the first frame is drawn";
        EXPECT_EQ(EdgeTarget(), "");
        t.Step(10);
        EXPECT_FALSE(Arrow().GetSceneObject().IsActiveSelf());
        EXPECT_EQ(EdgeTarget(), "");
        EXPECT_FALSE(EdgeShown());
    }
}

// The last steps in play: the door is pointed at, then the tutorial ends and the edge arrow with it.
TEST_F(TutorialEdgeArrowTest, TheEdgeArrowGoesWhenTheTutorialEndsInPlay) {
    ASSERT_NO_FATAL_FAILURE(LoadAtStep(8, WithEdge({{"Coin", 3}})));
    t.Step();
    ASSERT_EQ(EdgeTarget(), "Door");
    t.Step();
    ASSERT_TRUE(EdgeShown()) << "the door is out of view";
    PlayerResourceStack& stack = *PlayerResourceStack::instance;
    while (ResourceObject* coin = stack.GetLastRes(ResourceType::Coin)) {
        stack.DonateRes(*coin);
        t.world.Destroy(&coin->GetSceneObject());
    }
    t.Step(3);
    ASSERT_EQ(TheTutorial().stepIndex, Tutorial::LAST_STEP);
    EXPECT_EQ(EdgeTarget(), "");
    EXPECT_FALSE(EdgeShown());
}

}  // namespace
}  // namespace sw::game
