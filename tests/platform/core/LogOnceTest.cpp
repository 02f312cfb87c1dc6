/*
 * Checks that a LogOnce lets its first message through and drops its later ones, independently of
 * other holders.
 */
#include <gtest/gtest.h>

#include "platform/core/LogOnce.h"

namespace sw::platform {
namespace {

TEST(LogOnce, WritesTheFirstLineOfEachHolderAndDropsTheRest) {
    const LogCapture log;
    LogOnce noVisual;
    LogOnce shortTable;
    EXPECT_FALSE(noVisual.HasLogged());

    for (int frame = 0; frame < 3; ++frame) {
        // Only the text of frame 0 is kept, and each holder has its own first line.
        noVisual.Warning("arrow '{}': no visual (frame {})", "Arrow", frame);
        shortTable.Error("table of {} rows", 2 + frame);
    }
    // Dropped although level and text are new: what counts is that the holder has logged.
    noVisual.Error("arrow: a later fault of the same holder");

    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.Lines()[0].text, "arrow 'Arrow': no visual (frame 0)");
    EXPECT_EQ(log.Lines()[1].level, LogLevel::Error);
    EXPECT_EQ(log.Lines()[1].text, "table of 2 rows");
    EXPECT_TRUE(noVisual.HasLogged());
}

}  // namespace
}  // namespace sw::platform
