#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/util/RankManager.h"
#include "lib/util/RankUnit.h"
#include "platform/core/SceneObject.h"
#include "tests/support/TestWorld.h"

namespace sw::lib {
namespace {

// A manager of the given kind and one unit per score, named "U" + the score.
std::string Board(const std::string& rankType, const std::vector<int>& scores) {
    std::string objects =
        R"({"name": "Board", "components": [{"type": "RankManager", "rankType": ")" + rankType + R"("}]})";
    for (const int score : scores) {
        objects += R"(, {"name": "U)" + std::to_string(score) +
                   R"(", "components": [{"type": "RankUnit", "data": )" + std::to_string(score) + "}]}";
    }
    return R"({"objects": [)" + objects + "]}";
}

RankUnit& Unit(test::TestWorld& t, int score) {
    return *t.world.FindRoot("U" + std::to_string(score))->GetComponent<RankUnit>();
}

std::vector<float> ListedScores(const RankManager& manager) {
    std::vector<float> scores;
    for (const auto& unit : manager.unitList)
        scores.push_back(unit->data);
    return scores;
}

TEST(RankManager, RanksTheUnitsWithinOnePeriod) {
    struct Case {
        const char* rankType;
        int rankOf5;
        int rankOf9;
        std::vector<float> order;
    };
    for (const Case& c : {Case{"Descendant", 1, 0, {9, 5}}, Case{"Ascendant", 0, 1, {5, 9}}}) {
        SCOPED_TRACE(c.rankType);
        test::TestWorld t;
        ASSERT_TRUE(t.LoadScene(Board(c.rankType, {5, 9})));
        t.StepSeconds(0.2 + t.dt);
        EXPECT_EQ(Unit(t, 5).rank, c.rankOf5);
        EXPECT_EQ(Unit(t, 9).rank, c.rankOf9);
        EXPECT_EQ(ListedScores(*RankManager::instance), c.order);
    }
}

TEST(RankManager, FollowsChangingScoresAndUnitsThatComeAndGo) {
    test::TestWorld t;
    ASSERT_TRUE(t.LoadScene(Board("Descendant", {1, 2, 3})));
    t.StepSeconds(0.5);
    ASSERT_EQ(Unit(t, 1).rank, 2);

    Unit(t, 1).data = 10;
    RankUnit& late = t.world.CreateObject("Late").AddComponent<RankUnit>();
    late.data = 2.5f;
    t.StepSeconds(0.25);  // at least one update after the late unit's first frame
    EXPECT_EQ(Unit(t, 1).rank, 0);
    EXPECT_EQ(Unit(t, 3).rank, 1);
    EXPECT_EQ(late.rank, 2);
    EXPECT_EQ(Unit(t, 2).rank, 3);

    t.world.Destroy(t.world.FindRoot("U3"));
    t.StepSeconds(0.25);
    EXPECT_EQ(ListedScores(*RankManager::instance), (std::vector<float>{10, 2.5f, 2}));
    EXPECT_EQ(late.rank, 1);
}

TEST(RankManager, TheNewestManagerWins) {
    test::TestWorld t;
    ASSERT_TRUE(t.LoadScene(Board("Descendant", {4})));
    RankManager& second = t.world.CreateObject("Board2").AddComponent<RankManager>();
    EXPECT_EQ(RankManager::instance.Get(), &second);
    t.Step();
    EXPECT_EQ(t.world.FindRoot("Board")->GetComponent<RankManager>(), nullptr);
}

TEST(RankUnit, IsListedOnceAndOnRankWhileEnabled) {
    test::TestWorld t;
    ASSERT_TRUE(t.LoadScene(Board("Descendant", {6})));
    t.Step();
    RankUnit& unit = Unit(t, 6);
    unit.EnterRank();
    EXPECT_EQ(RankManager::instance->unitList.size(), 1u);
    EXPECT_TRUE(unit.onRank());
    unit.SetEnabled(false);
    EXPECT_FALSE(unit.onRank());
    unit.ExitRank();
    EXPECT_TRUE(RankManager::instance->unitList.empty());
}

}  // namespace
}  // namespace sw::lib
