// The progress line of a headless run: what it shows, redrawn in place on a terminal, and as a
// few plain lines otherwise.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/ProgressLine.h"

namespace sw::app {
namespace {

std::string Written(std::FILE* file) {
    std::fflush(file);
    std::rewind(file);
    std::string text;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
        text.push_back(static_cast<char>(c));
    return text;
}

ProgressInfo At(double simSeconds, std::optional<int> level = 0) {
    ProgressInfo info;
    info.level = level;
    info.levels = 3;
    info.tutorialStep = 4;
    info.wallet = "coins 12 \u00b7 sugar 3";
    info.simSeconds = simSeconds;
    info.simPerWall = 812.4;
    return info;
}

TEST(ProgressLine, ShowsLevelTutorialWalletTimeAndSpeed) {
    EXPECT_EQ(ProgressLine::Format(At(3725.9)),
              "level 1/3  tutorial step 4  coins 12 \u00b7 sugar 3  sim 1:02:05  812x");
    ProgressInfo launch = At(0, std::nullopt);
    launch.tutorialStep.reset();
    launch.wallet.clear();
    launch.fraction = 0.5;
    EXPECT_EQ(ProgressLine::Format(launch), "launching  sim 0:00:00  812x   50%");
    launch.simPerWall = 0;
    EXPECT_EQ(ProgressLine::Format(launch), "launching  sim 0:00:00   50%") << "no speed before there is one";
}

TEST(ProgressLine, AFinishedTutorialIsSaidToBeDoneNotNumbered) {
    ProgressInfo info = At(61);
    info.tutorialStep = 10;
    info.tutorialDone = true;
    EXPECT_EQ(ProgressLine::Format(info),
              "level 1/3  tutorial done  coins 12 \u00b7 sugar 3  sim 0:01:01  812x");
}

// A line written between two redraws (a level's result) stands on a clean line of its own, and the
// progress line comes back after it.
TEST(ProgressLine, AnInterruptWipesTheRedrawnLineForAnotherLine) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    ProgressLine line(true, true, file);
    line.Show(At(1), 0);
    line.Interrupt();
    std::fputs("level 1/3 done\n", file);
    line.Show(At(2), 0.01);  // at once, not a fifth of a second later
    line.Finish();
    const std::string text = Written(file);
    std::fclose(file);
    const std::string first = ProgressLine::Format(At(1));
    // The wipe covers the line's columns: "·" is one column of two bytes.
    const std::string wipe = "\r" + std::string(first.size() - 1, ' ') + "\r";
    EXPECT_EQ(text, "\r" + first + wipe + "level 1/3 done\n\r" + ProgressLine::Format(At(2)) + "\n");
}

TEST(ProgressLine, PlainLinesOncePerSimulatedMinuteAndOnEachNewLevel) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    ProgressLine line(true, false, file);
    for (double sim = 0; sim < 150; sim += 0.5)
        line.Show(At(sim, sim < 100 ? 0 : 1), sim / 800);
    line.Finish();
    const std::string text = Written(file);
    std::fclose(file);
    // At 0, 60, 100 (the second level), 120.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4) << text;
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_NE(text.find("level 2/3"), std::string::npos);
}

TEST(ProgressLine, ATerminalLineIsRedrawnInPlaceAFewTimesASecond) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    ProgressLine line(true, true, file);
    for (int i = 0; i < 100; ++i)
        line.Show(At(i * 10.0), i * 0.01);  // one wall second
    line.Finish();
    const std::string text = Written(file);
    std::fclose(file);
    const auto redraws = std::count(text.begin(), text.end(), '\r');
    EXPECT_GE(redraws, 4);
    EXPECT_LE(redraws, 6);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << "one newline, at the end";

    std::FILE* quiet = std::tmpfile();
    ProgressLine off(false, true, quiet);
    off.Show(At(1), 1);
    off.Finish();
    EXPECT_EQ(Written(quiet), "");
    std::fclose(quiet);
}

}  // namespace
}  // namespace sw::app
