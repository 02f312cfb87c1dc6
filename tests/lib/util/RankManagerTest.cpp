/*
 * Checks how scored units are ordered and given their ranks. Units join the list of the current
 * RankManager, which sorts it by data from time to time and writes each unit's place, counted from
 * 0, into rank. A changed score therefore shows only once time has been stepped, and the tests
 * advance past a period before they read. The manager is reached through a static instance, which
 * passes to a newer manager as soon as one is added.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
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

// Finds a unit by the score it was loaded with. The name does not follow data, so Unit(t, 1) still
// means the same unit after its score becomes 10. The unit must exist, since the lookup is
// dereferenced.
RankUnit& Unit(test::TestWorld& t, int score) {
    return *t.world.FindRoot("U" + std::to_string(score))->GetComponent<RankUnit>();
}

// Reads the scores in the list's stored order, so the result shows the manager's own sorting. Each
// entry is dereferenced, so a destroyed unit must have left the list by then.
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
        // One period of 0.2 seconds and a frame more: the ranks must be written by then.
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
    // The scores are now 10, 3, 2.5 and 2, which gives ranks 0 to 3 in that order.
    EXPECT_EQ(Unit(t, 1).rank, 0);
    EXPECT_EQ(Unit(t, 3).rank, 1);
    EXPECT_EQ(late.rank, 2);
    EXPECT_EQ(Unit(t, 2).rank, 3);

    t.world.Destroy(t.world.FindRoot("U3"));
    t.StepSeconds(0.25);
    EXPECT_EQ(ListedScores(*RankManager::instance), (std::vector<float>{10, 2.5f, 2}));
    // With the 3 gone, the late unit moves up from rank 2.
    EXPECT_EQ(late.rank, 1);
}

TEST(RankManager, AScoreThatIsNoNumberRanksLastAndTheRestStayInOrder) {
    // Enough units that the sort leaves its small-range path, where a broken ordering reads past
    // the list's ends.
    for (const char* rankType : {"Descendant", "Ascendant"}) {
        SCOPED_TRACE(rankType);
        std::vector<int> scores;
        for (int i = 0; i < 40; ++i)
            scores.push_back(i);
        test::TestWorld t;
        ASSERT_TRUE(t.LoadScene(Board(rankType, scores)));
        // Every third unit from 0 to 39 makes 14 without a number and leaves 26 with one.
        for (int i = 0; i < 40; i += 3)
            Unit(t, i).data = std::numeric_limits<float>::quiet_NaN();
        t.StepSeconds(0.2 + t.dt);
        const std::vector<float> listed = ListedScores(*RankManager::instance);
        ASSERT_EQ(listed.size(), 40u);
        const auto firstNaN = std::find_if(listed.begin(), listed.end(), [](float v) { return std::isnan(v); });
        EXPECT_EQ(listed.end() - firstNaN, 14) << "the 14 units without a number come last";
        EXPECT_TRUE(std::all_of(firstNaN, listed.end(), [](float v) { return std::isnan(v); }));
        const bool descending = std::string(rankType) == "Descendant";
        // Any comparison with NaN is false, so the order can be checked only on the part before
        // the first one. The check above shows that no number comes after it.
        EXPECT_TRUE(std::is_sorted(listed.begin(), firstNaN,
                                   [descending](float a, float b) { return descending ? a > b : a < b; }));
        for (std::size_t i = 0; i < RankManager::instance->unitList.size(); ++i)
            EXPECT_EQ(RankManager::instance->unitList[i]->rank, static_cast<int>(i));
    }
}

TEST(RankManager, TheNewestManagerWins) {
    test::TestWorld t;
    ASSERT_TRUE(t.LoadScene(Board("Descendant", {4})));
    RankManager& second = t.world.CreateObject("Board2").AddComponent<RankManager>();
    // The instance changes on AddComponent, before any step. The older component is gone after the
    // next step, while its object stays.
    EXPECT_EQ(RankManager::instance.Get(), &second);
    t.Step();
    EXPECT_EQ(t.world.FindRoot("Board")->GetComponent<RankManager>(), nullptr);
}

TEST(RankUnit, IsListedOnceAndOnRankWhileEnabled) {
    test::TestWorld t;
    ASSERT_TRUE(t.LoadScene(Board("Descendant", {6})));
    t.Step();
    RankUnit& unit = Unit(t, 6);
    // The unit has already joined by itself, so this second entry must not list it twice.
    unit.EnterRank();
    EXPECT_EQ(RankManager::instance->unitList.size(), 1u);
    EXPECT_TRUE(unit.onRank());
    unit.SetEnabled(false);
    EXPECT_FALSE(unit.onRank());
    // Leaving is allowed after the unit was disabled, and the list is empty afterwards.
    unit.ExitRank();
    EXPECT_TRUE(RankManager::instance->unitList.empty());
}

}  // namespace
}  // namespace sw::lib
