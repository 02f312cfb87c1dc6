/*
 * Checks a flag whose Try() gives the value held so far and leaves it true, so that a flag
 * starting false answers false just once.
 */
#include <gtest/gtest.h>

#include <vector>

#include "lib/util/TryTrue.h"

namespace sw::lib {
namespace {

TEST(TryTrue, AnswersFalseOnceThenTrueUnlessItStartsTrue) {
    struct Case {
        const char* name;
        TryTrue flag;
        std::vector<bool> answers;  // of successive Try() calls
    };
    const std::vector<Case> cases = {
        {"fresh", TryTrue(), {false, true, true}},
        {"from false", TryTrue(false), {false, true}},
        {"from true", TryTrue(true), {true, true}},
    };
    // Each case is taken by value because Try() changes the flag and the table is const.
    for (Case c : cases) {
        for (std::size_t i = 0; i < c.answers.size(); ++i) {
            EXPECT_EQ(c.flag.Try(), c.answers[i]) << c.name << ", call " << i;
        }
        EXPECT_TRUE(static_cast<bool>(c.flag)) << c.name << ": a tried flag reads true";
    }
}

TEST(TryTrue, ReadsAsTheBoolItWraps) {
    const TryTrue off = false;
    const TryTrue on = true;
    EXPECT_FALSE(off);
    EXPECT_TRUE(on);
    // Trying the copy must leave the source false, so the state lives in each object and is not
    // shared.
    TryTrue copy = off;
    EXPECT_FALSE(copy.Try());
    EXPECT_FALSE(off) << "a copy is tried on its own";
}

}  // namespace
}  // namespace sw::lib
