/*
 * Draws from shuffle bags and checks that a pass gives every item once, in random order. Cursor is
 * Count - 1 at the start of a pass and drops by one with a draw; when the items have run out, the
 * next draw begins a new pass over all of them. Changing the length starts a new pass too. The
 * draws depend on the generator behind GameUtil::SetRandomSeed, which bags share, so tests that
 * need a repeatable result seed it before they draw.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "lib/util/GameUtil.h"
#include "lib/util/ShuffleBag.h"

namespace sw::lib {
namespace {

std::vector<int> Draw(ShuffleBag<int>& bag, int n) {
    std::vector<int> drawn;
    for (int i = 0; i < n; ++i)
        drawn.push_back(bag.Next());
    return drawn;
}

std::vector<int> Sorted(std::vector<int> values) {
    std::sort(values.begin(), values.end());
    return values;
}

TEST(ShuffleBag, EveryPassGivesEveryItemOnce) {
    for (const int size : {1, 2, 3, 5, 8}) {
        for (const std::uint32_t seed : {1u, 7u, 1234u}) {
            SCOPED_TRACE("size " + std::to_string(size) + ", seed " + std::to_string(seed));
            GameUtil::SetRandomSeed(seed);
            std::vector<int> items(static_cast<std::size_t>(size));
            // The values ascend, so items can be compared directly with the sorted draws.
            for (int i = 0; i < size; ++i)
                items[static_cast<std::size_t>(i)] = 10 * i;
            ShuffleBag<int> bag(items);
            for (int pass = 0; pass < 300; ++pass) {
                // The passes are drawn back to back: if one ended early or late, the groups would
                // no longer line up with the passes and would soon hold a repeat.
                ASSERT_EQ(Sorted(Draw(bag, size)), items) << "pass " << pass;
            }
        }
    }
}

TEST(ShuffleBag, PassesAreShuffledAndAnyItemMayOpenOne) {
    GameUtil::SetRandomSeed(42);
    ShuffleBag<int> bag{1, 2, 3};
    std::set<std::vector<int>> orders;
    std::set<int> openers;
    int openedByLastOfPrevious = 0;
    int previousLast = 0;
    for (int pass = 0; pass < 300; ++pass) {
        const std::vector<int> drawn = Draw(bag, 3);
        orders.insert(drawn);
        openers.insert(drawn.front());
        // With three items an even shuffle would do this in about a third of the 299 changes of
        // pass.
        if (pass > 0 && drawn.front() == previousLast) ++openedByLastOfPrevious;
        previousLast = drawn.back();
    }
    EXPECT_EQ(orders.size(), 6u) << "all orders of three items turn up";
    EXPECT_EQ(openers, (std::set<int>{1, 2, 3}));
    // A new pass has every item eligible, the one that closed the last pass included.
    EXPECT_GT(openedByLastOfPrevious, 0);
}

TEST(ShuffleBag, TheSameSeedGivesTheSameDraws) {
    GameUtil::SetRandomSeed(9);
    ShuffleBag<int> first{1, 2, 3, 4, 5, 6};
    const std::vector<int> a = Draw(first, 30);
    // The first bag has moved the generator on, so it is seeded again before the second one draws.
    // 30 draws from 6 items make five passes, so the restarts are compared as well.
    GameUtil::SetRandomSeed(9);
    ShuffleBag<int> second{1, 2, 3, 4, 5, 6};
    EXPECT_EQ(Draw(second, 30), a);
}

TEST(ShuffleBag, AnEmptyBagGivesTheDefaultValue) {
    ShuffleBag<std::string> words;
    EXPECT_EQ(words.Next(), "");
    EXPECT_EQ(words.Next(), "");
    // A bag that lost its items has to behave like one that was never filled.
    ShuffleBag<int> numbers{4};
    numbers.Clear();
    EXPECT_EQ(numbers.Count(), 0);
    EXPECT_EQ(numbers.Next(), 0) << "a cleared bag has nothing left to draw from";
}

TEST(ShuffleBag, ReShuffleMakesTheDrawnItemsEligibleAgain) {
    for (const std::uint32_t seed : {3u, 5u, 11u, 17u}) {
        GameUtil::SetRandomSeed(seed);
        ShuffleBag<int> bag{1, 2, 3};
        (void)Draw(bag, 2);
        // One item is left in the pass here. Without the reset the next three draws would be that
        // item and two from a new pass, which may repeat it. One seed could miss such a repeat by
        // luck, so several are tried.
        bag.reShuffle();
        EXPECT_EQ(bag.Cursor(), 2);
        EXPECT_EQ(Sorted(Draw(bag, 3)), (std::vector<int>{1, 2, 3})) << "seed " << seed;
    }
}

TEST(ShuffleBag, ChangingTheLengthStartsANewPassAndOtherOperationsDoNot) {
    // change is applied after one draw; count and cursor are what the bag must report afterwards.
    struct Case {
        const char* name;
        void (*change)(ShuffleBag<int>&);
        int count;
        int cursor;
    };
    // Each case starts from {1, 2, 3, 4} after one draw: cursor 2.
    const std::vector<Case> cases = {
        {"Add", [](ShuffleBag<int>& b) { b.Add(5); }, 5, 4},
        {"Insert", [](ShuffleBag<int>& b) { b.Insert(0, 5); }, 5, 4},
        {"RemoveAt", [](ShuffleBag<int>& b) { b.RemoveAt(0); }, 3, 2},
        {"Remove of an item there", [](ShuffleBag<int>& b) { EXPECT_TRUE(b.Remove(4)); }, 3, 2},
        {"Remove of an item not there", [](ShuffleBag<int>& b) { EXPECT_FALSE(b.Remove(9)); }, 4, 2},
        {"Clear", [](ShuffleBag<int>& b) { b.Clear(); }, 0, -1},
        {"set an item", [](ShuffleBag<int>& b) { b[0] = 7; }, 4, 2},
        {"read-only queries",
         [](ShuffleBag<int>& b) {
             EXPECT_TRUE(b.Contains(1));
             EXPECT_EQ(b.IndexOf(8), -1);
         },
         4, 2},
    };
    // A new pass puts the cursor at the new count minus 1: Add gives 5 and 4, RemoveAt 3 and 2,
    // Clear 0 and -1. The 2 after RemoveAt is therefore a full pass of three, while the 2 after a
    // Remove that found nothing is the old cursor, as a restart with four items would give 3.
    for (const Case& c : cases) {
        GameUtil::SetRandomSeed(1);
        ShuffleBag<int> bag{1, 2, 3, 4};
        ASSERT_EQ(bag.Cursor(), 3) << "a filled bag starts a pass";
        (void)bag.Next();
        ASSERT_EQ(bag.Cursor(), 2);
        c.change(bag);
        EXPECT_EQ(bag.Count(), c.count) << c.name;
        EXPECT_EQ(bag.Cursor(), c.cursor) << c.name;
    }
}

TEST(ShuffleBag, ActsAsAListInListOrder) {
    ShuffleBag<int> bag{5, 6};
    bag.Insert(1, 9);
    EXPECT_EQ(std::vector<int>(bag.begin(), bag.end()), (std::vector<int>{5, 9, 6}));
    EXPECT_EQ(bag.IndexOf(6), 2);
    EXPECT_TRUE(bag.Contains(9));
    EXPECT_FALSE(bag.IsReadOnly());
    std::array<int, 5> copy{};
    // Writes from index 1 on and leaves slots 0 and 4 as they were.
    bag.CopyTo(copy, 1);
    EXPECT_EQ(copy, (std::array<int, 5>{0, 5, 9, 6, 0}));
    EXPECT_TRUE(bag.Remove(5));
    // Removing the 5 closes the gap, so 9 moves up to the front.
    EXPECT_EQ(bag[0], 9);
}

}  // namespace
}  // namespace sw::lib
