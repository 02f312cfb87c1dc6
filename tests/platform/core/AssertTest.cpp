// The two tiers of checks: a broken invariant stops the program with the check and its place,
// and a test can take the report instead.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Assert.h"
#include "platform/core/World.h"

namespace sw::platform::test {
namespace {

std::string lastCondition;
int reports = 0;

// Keeps its own copy of the condition text and then returns, so a test goes on past a failed check
// and can look at it afterwards.
void Record(const AssertFailure& failure) {
    lastCondition = failure.condition;
    ++reports;
}

TEST(AssertDeathTest, AskingForTheRunningWorldWhenThereIsNoneStopsWithTheReason) {
#ifdef NDEBUG
    GTEST_SKIP() << "asserts are compiled out of this build";
#endif
    // The death below proves something only if no world is running at this point.
    ASSERT_EQ(World::TryCurrent(), nullptr);
    // The expected message is a regular expression, so its parentheses are escaped.
    EXPECT_DEATH((void)World::Current(), "check failed: currentWorld \\(no world is running\\)");
}

TEST(Assert, AnInstalledHandlerGetsTheFailedCheckAndAPassingOneStaysSilent) {
    reports = 0;
    const AssertHandler previous = SetAssertHandler(&Record);
    const int slots[] = {1, 2, 3};
    const int index = 3;
    SW_ASSERT(index >= 0, "an index below zero");
    SW_ASSERT(index < 3, "an index past the table");
    SW_VALIDATE(slots[0] + slots[1] == slots[2], "the table does not add up");
    SW_VALIDATE(slots[0] == 2, "the first slot is not 2");
    // Put back before the expectations, so later tests do not report into this one's counters.
    SetAssertHandler(previous);
#ifdef NDEBUG
    const int expectedAsserts = 0;
#else
    const int expectedAsserts = 1;
#endif
    // Only index < 3 and slots[0] == 2 fail, so a build with both tiers counts 1 + 1 = 2.
    EXPECT_EQ(reports, expectedAsserts + (VALIDATION ? 1 : 0));
    if (VALIDATION) {
        EXPECT_EQ(lastCondition, "slots[0] == 2");
    } else if (expectedAsserts) {
        EXPECT_EQ(lastCondition, "index < 3");
    }
}

}  // namespace
}  // namespace sw::platform::test
